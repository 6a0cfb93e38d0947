#include "domain/dispatch/GridKeys.h"

#include <QStringList>

#include "platform/core/Exceptions.h"
#include "platform/zul/TDBGrid.h"
#include "platform/zul/TSQLDataSet.h"
#include "shell/catalogue/CCTranslate.h"

namespace {

// Holds the dataset's controls and brings it back to its row, also after an error.
class TPositionKeeper {
public:
  explicit TPositionKeeper(TSQLDataSet& dataSet) : m_dataSet(dataSet), m_recNo(dataSet.RecNo()) {
    m_dataSet.DisableControls();
  }
  ~TPositionKeeper() {
    try {
      if (m_dataSet.Active() && m_recNo > 0) m_dataSet.SetRecNo(m_recNo);
    } catch (...) {  // the error that brought us here is the one to report
    }
    m_dataSet.EnableControls();
  }
  TPositionKeeper(const TPositionKeeper&) = delete;
  TPositionKeeper& operator=(const TPositionKeeper&) = delete;

private:
  TSQLDataSet& m_dataSet;
  int m_recNo;
};

qint32 KeyOf(const TField& field) { return field.IsNull() ? 0 : field.AsInteger(); }

}  // namespace

int GetIDsDelDBGrid(TDBGrid& grid, const QString& field, int mode, TArrayOfInteger& keys) {
  keys.clear();
  TSQLDataSet* dataSet = grid.DataSet();
  if (dataSet == nullptr || !dataSet->Active() || dataSet->IsEmpty()) throw Exception(ccTranslate(1200));
  TField* keyField = nullptr;
  try {
    keyField = &dataSet->FieldByName(field);
  } catch (const Exception& e) {
    throw Exception(ccTranslateFmt(1201, {field}) + QStringLiteral("\n\n") + e.Message());
  }
  TPositionKeeper keeper(*dataSet);
  switch (mode) {
    case gkAll:
      for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) keys.push_back(KeyOf(*keyField));
      break;
    case gkCurrent:
      keys.push_back(KeyOf(*keyField));
      break;
    case gkSelected:
      for (const QVariant& bookmark : grid.SelectedBookmarks()) {
        // A selected row no longer in the result (deleted, filtered out) gives nothing.
        if (dataSet->GotoBookmark(bookmark)) keys.push_back(KeyOf(*keyField));
      }
      break;
    default:
      break;
  }
  return static_cast<int>(keys.size());
}

QString IDsATexto(const TArrayOfInteger& keys) {
  QStringList texts;
  texts.reserve(keys.size());
  for (qint32 key : keys) texts.push_back(QString::number(key));
  return texts.join(QLatin1Char(','));
}
