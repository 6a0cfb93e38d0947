// The editor of a concept's coded text: a monthly fee naming its month and the next
// one, with November as the example month.
#include <QDate>

#include "tools/windows/lumashots/ShotRegistry.h"
#include "ui/concepts/TFRMDataSource_TextoConcepto.h"

namespace {

QWidget* ConceptText(std::unique_ptr<QWidget>& keep) {
  keep = std::make_unique<TFRMDataSource_TextoConcepto>(
      QString::fromUtf8("Mensualidad de [MES1] [AÑO1] y matrícula de [MES3] [AÑO3]"), QDate(2026, 11, 15));
  return keep.get();
}

const ShotRegistration kConceptTextShots{
    {"TFRMDataSource_TextoConcepto.png", ConceptText},
};

}  // namespace
