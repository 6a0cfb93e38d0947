#pragma once
// The data-source class "TEXTO_CONCEPTO": the framework's forms edit a concept's
// coded text through it. It holds the text, exchanged in the parameter
// "PRMFIELDVALUE", and edits it in the window plugged into ConceptTextEditorSeam()
// (the desktop's "Codificación del Concepto"). The program registers the class at
// start-up with RegisterConceptText and removes it when it ends.

#include <QString>
#include <functional>

#include "platform/core/Seam.h"
#include "platform/zul/TZULDataSource.h"

// Edits the text in place; returns the window's modal result (kZULModalOk keeps it).
using TTextoConceptoEditor = std::function<int(QString& text)>;
Seam<TTextoConceptoEditor>& ConceptTextEditorSeam();

class TZULDS_TextoConcepto : public TCustomZULDataSourceAbstract {
  Q_OBJECT
public:
  explicit TZULDS_TextoConcepto(QObject* owner = nullptr);

  // Without a plugged editor the text stays and the result is a cancel.
  int Edit() override;
  void DeclareParams() override;
  void SetParam(const QString& name, const QVariant& value) override;
  QVariant GetParam(const QString& name) const override;

  QString Text() const { return m_text; }

private:
  QString m_text;
};

namespace ConceptTextSource {

extern const char* const kClassName;  // "TEXTO_CONCEPTO"

// The class's factory: a new object owned by `owner` when the name is the class's
// (without regard to case), nullptr otherwise.
TCustomZULDataSourceAbstract* Create(const QString& className, QObject* owner);
void RegisterConceptText();
void UnregisterConceptText();

}  // namespace ConceptTextSource
