/*
 * Provides the TEXTO_CONCEPTO data source, which mirrors the PRMFIELDVALUE parameter in m_text and
 * edits it through the editor plugged into ConceptTextEditorSeam; Create is the factory registered
 * under that class name.
 */
#include "domain/concepts/ConceptTextSource.h"

namespace {

const QString kFieldValue = QStringLiteral("PRMFIELDVALUE");

// The parameter name is matched without regard to case.
bool IsFieldValue(const QString& name) { return name.compare(kFieldValue, Qt::CaseInsensitive) == 0; }

}  // namespace

Seam<TTextoConceptoEditor>& ConceptTextEditorSeam() {
  static Seam<TTextoConceptoEditor> seam("TextoConceptoEditor");
  return seam;
}

TZULDS_TextoConcepto::TZULDS_TextoConcepto(QObject* owner) : TCustomZULDataSourceAbstract(owner) {}

int TZULDS_TextoConcepto::Edit() {
  const TTextoConceptoEditor& editor = ConceptTextEditorSeam().Get();
  if (!editor) return kZULModalCancel;
  // The editor works on a copy, so a cancelled window leaves m_text unchanged, and only
  // kZULModalOk stores the edit.
  QString text = m_text;
  const int result = editor(text);
  if (result == kZULModalOk) m_text = text;
  return result;
}

void TZULDS_TextoConcepto::DeclareParams() {
  // Declares the parameter with an empty value only when it is missing, so an existing value is
  // not reset.
  if (!ParamExists(kFieldValue)) TCustomZULDataSourceAbstract::SetParam(kFieldValue, QString());
}

void TZULDS_TextoConcepto::SetParam(const QString& name, const QVariant& value) {
  TCustomZULDataSourceAbstract::SetParam(name, value);
  if (IsFieldValue(name)) m_text = value.toString();
}

QVariant TZULDS_TextoConcepto::GetParam(const QString& name) const {
  const QVariant value = TCustomZULDataSourceAbstract::GetParam(name);
  // The base value is fetched for every name but replaced by m_text for PRMFIELDVALUE, so the text
  // saved by Edit is what the form reads back.
  return IsFieldValue(name) ? QVariant(m_text) : value;
}

namespace ConceptTextSource {

const char* const kClassName = "TEXTO_CONCEPTO";

TCustomZULDataSourceAbstract* Create(const QString& className, QObject* owner) {
  if (className.compare(QLatin1String(kClassName), Qt::CaseInsensitive) != 0) return nullptr;
  return new TZULDS_TextoConcepto(owner);
}

void RegisterConceptText() { ZULDataSource_RegisterClassName(QLatin1String(kClassName), &Create); }

void UnregisterConceptText() { ZULDataSource_UnRegisterCreateClass(&Create); }

}  // namespace ConceptTextSource
