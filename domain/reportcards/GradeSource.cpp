/*
 * Implements the framework data source that edits a report-card concept's definition through three
 * text parameters. SetParam decodes incoming text into m_definicion, and GetParam encodes it back
 * for the same names. Both the parameter path and the window path change the definition only
 * through Set, so a definition that would encode too long is refused. The GradeSource functions
 * register a factory under the class name.
 */
#include "domain/reportcards/GradeSource.h"

namespace {

const QString kFieldValue = QStringLiteral("PRMFIELDVALUE");
const QString kValues = QStringLiteral("MODIFICA_NOTAS");
const QString kSubconcepts = QStringLiteral("MODIFICA_CONCEPTOS");

// Parameter and class names are compared without regard to case.
bool Is(const QString& name, const QString& param) { return name.compare(param, Qt::CaseInsensitive) == 0; }

}  // namespace

Seam<TGradesEditor>& GradesEditorSeam() {
  // The seam is created on its first use and shared afterwards.
  static Seam<TGradesEditor> seam("NotasEditor");
  return seam;
}

TZULDS_Notas::TZULDS_Notas(QObject* owner) : TCustomZULDataSourceAbstract(owner) {}

int TZULDS_Notas::EditOperation(const QString& operation) {
  const TGradesEditor& editor = GradesEditorSeam().Get();
  if (!editor) return kZULModalCancel;
  // The editor works on a copy, so a cancel leaves m_definicion untouched. After OK, Set may still
  // throw for length, which also keeps the old lists.
  GradeCodec::TDefinition edited = m_definicion;
  const int result = editor(edited, operation);
  if (result == kZULModalOk) Set(edited);
  return result;
}

void TZULDS_Notas::DeclareParams() {
  for (const QString& name : {kFieldValue, kValues, kSubconcepts}) {
    // Empty defaults go through the base class only, so declaring the parameters never changes the
    // definition.
    if (!ParamExists(name)) TCustomZULDataSourceAbstract::SetParam(name, QString());
  }
}

void TZULDS_Notas::SetParam(const QString& name, const QVariant& value) {
  // The base stores the raw text first. GetParam answers the three names from m_definicion, so
  // that stored copy is not what is read back.
  TCustomZULDataSourceAbstract::SetParam(name, value);
  const QString text = value.toString();
  if (Is(name, kFieldValue)) {
    Set(GradeCodec::DecodificaValoresConcepto(text));
  } else if (Is(name, kValues)) {
    // Setting the values keeps the current subconcepts, and setting the subconcepts keeps the
    // current values.
    Set({m_definicion.subconceptos, GradeCodec::Divide(text)});
  } else if (Is(name, kSubconcepts)) {
    Set({GradeCodec::Divide(text), m_definicion.valores});
  }
}

QVariant TZULDS_Notas::GetParam(const QString& name) const {
  if (Is(name, kFieldValue)) return GradeCodec::EncodeDefinition(m_definicion);
  if (Is(name, kValues)) return GradeCodec::Une(m_definicion.valores);
  if (Is(name, kSubconcepts)) return GradeCodec::Une(m_definicion.subconceptos);
  return TCustomZULDataSourceAbstract::GetParam(name);
}

void TZULDS_Notas::Set(const GradeCodec::TDefinition& definicion) {
  GradeCodec::ExigeLargo(definicion);
  m_definicion = definicion;
}

namespace GradeSource {

const char* const kClassName = "MATRICULAS_MODIFICA_NOTAS";

TCustomZULDataSourceAbstract* Create(const QString& className, QObject* owner) {
  // Any other class name gives nullptr. The owner is passed to the new object.
  if (className.compare(QLatin1String(kClassName), Qt::CaseInsensitive) != 0) return nullptr;
  return new TZULDS_Notas(owner);
}

void RegisterGrades() { ZULDataSource_RegisterClassName(QLatin1String(kClassName), &Create); }

void UnregisterGrades() { ZULDataSource_UnRegisterCreateClass(&Create); }

}  // namespace GradeSource
