#pragma once
// The 22 kinds of a centre's data that the mass deletion offers, in the order of its
// window: the check box's name, its caption, and the short name that lumatool takes
// (centre-data delete --what). The lite edition has no absences, incidents, report
// cards, grades or settlements, so it offers only the kinds not marked fullOnly.

#include <QString>
#include <array>
#include <optional>
#include <vector>

enum class TMassDeletionKind {
  Cursos,
  Grupos,
  Alumnos,
  Matriculas,
  FaltasAsistencia,
  BoletinesNotas,
  NotasBoletines,
  Profesores,
  TarifasPrecios,
  Liquidaciones,
  Facturas,
  Incidencias,
  IncidenciasAlumnos,
  IncidenciasProfesores,
  IncidenciasCursos,
  IncidenciasGrupos,
  IncidenciasMatriculas,
  IncidenciasFacturas,
  ConceptosCobro,
  ConceptosCobroMatriculas,
  ConceptosCobroCursos,
  ConceptosCobroGrupos,
};

inline constexpr int kMassDeletionKinds = 22;

struct TMassDeletionKindInfo {
  TMassDeletionKind kind;
  const char* box;      // "cbBorrarCursos"
  const char* caption;  // "BORRAR TODOS LOS CURSOS" (UTF-8)
  const char* name;     // "cursos": lumatool's name of the kind
  bool fullOnly;        // hidden by the lite edition
};

namespace MassDeletionKinds {

// Every kind, in the window's order (the enum's order).
const std::array<TMassDeletionKindInfo, kMassDeletionKinds>& All();
const TMassDeletionKindInfo& Info(TMassDeletionKind kind);
inline int Index(TMassDeletionKind kind) { return static_cast<int>(kind); }
QString Caption(TMassDeletionKind kind);

// The kind of a lumatool name, without regard to case; nullopt for none.
std::optional<TMassDeletionKind> FromName(const QString& name);

// The kinds an edition offers, in the window's order: all 22 in the full edition,
// the 11 not marked fullOnly in the lite one.
std::vector<TMassDeletionKind> Offered(bool lite);
bool IsOffered(TMassDeletionKind kind, bool lite);

}  // namespace MassDeletionKinds
