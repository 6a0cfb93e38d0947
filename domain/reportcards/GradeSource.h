#pragma once
// The data-source class "MATRICULAS_MODIFICA_NOTAS": the framework's forms edit a
// report-card concept's definition through it. It holds the subconcepts and the
// possible values and exchanges them in three parameters: "PRMFIELDVALUE" (the
// definition, GradeCodec), "MODIFICA_NOTAS" (the values joined by "|") and
// "MODIFICA_CONCEPTOS" (the subconcepts joined by "|"). Whatever would encode to more
// than 255 characters is refused with "Demasiado largo..." and the lists stay. It
// edits in the window plugged into GradesEditorSeam() (the desktop's "Lista de Valores").

#include <QString>
#include <QStringList>
#include <functional>

#include "domain/reportcards/GradeCodec.h"
#include "platform/core/Seam.h"
#include "platform/zul/TZULDataSource.h"

// Edits the lists in place; `operacion` names what is being edited ("MODIFICA_NOTAS"
// puts the values first). Returns the window's modal result (kZULModalOk keeps them).
using TGradesEditor = std::function<int(GradeCodec::TDefinition& definicion, const QString& operacion)>;
Seam<TGradesEditor>& GradesEditorSeam();

class TZULDS_Notas : public TCustomZULDataSourceAbstract {
  Q_OBJECT
public:
  explicit TZULDS_Notas(QObject* owner = nullptr);

  // Edits the definition ("PRMFIELDVALUE"); without a plugged editor, a cancel.
  int Edit() override { return EditOperation(QStringLiteral("PRMFIELDVALUE")); }
  int EditOperation(const QString& operation);
  void DeclareParams() override;
  void SetParam(const QString& name, const QVariant& value) override;
  QVariant GetParam(const QString& name) const override;

  const GradeCodec::TDefinition& Definition() const { return m_definicion; }

private:
  // Checks the length first: a refusal keeps the lists.
  void Set(const GradeCodec::TDefinition& definicion);

  GradeCodec::TDefinition m_definicion;
};

namespace GradeSource {

extern const char* const kClassName;  // "MATRICULAS_MODIFICA_NOTAS"

TCustomZULDataSourceAbstract* Create(const QString& className, QObject* owner);
void RegisterGrades();
void UnregisterGrades();

}  // namespace GradeSource
