/*
 * Keeps two pieces of process-wide state in function-local statics: a flag that makes the first
 * ccTranslate register TransArray() with BPLTranslate(), and the list that RegisterExeStrings
 * fills and ccExeTranslate searches. Both lookups scan for the first entry with the number, ask
 * the translation object for the key's text with the table text as fallback, then pass the result
 * through WithNumber. The Fmt variants format afterwards. ccExeTranslate finds nothing until
 * RegisterExeStrings has run, because the list starts empty.
 */
#include "shell/catalogue/CCTranslate.h"

#include <vector>

#include "platform/core/DelphiFormat.h"
#include "platform/core/Exceptions.h"
#include "platform/os/KeyState.h"
#include "platform/translate/TZULTranslate.h"

namespace {

// One accepted entry of the program's table, with its default text already converted from UTF-8.
struct ExeString {
  int iNum;
  QString text;
};

// Shared by ccTranslate, which sets it, and ResetCatalogueRegistration, which clears it.
bool& CatalogueRegistered() {
  static bool registered = false;
  return registered;
}

// Cleared and refilled by each RegisterExeStrings call and searched front to back, so with a
// duplicated number the first entry wins.
std::vector<ExeString>& ExeStrings() {
  static std::vector<ExeString> list;
  return list;
}

// A null pointer becomes a null QString instead of being passed to fromUtf8.
QString Utf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

QString Number(int iNum) { return QString::number(iNum); }

// With Shift and left Alt held, the number goes in front of the text.
QString WithNumber(int iNum, const QString& text) {
  // Checked at each lookup, so only texts fetched while both keys are held get the prefix. For
  // example, 1004 with "SOLO LECTURA" gives "(1004)SOLO LECTURA".
  if (KeyState::IsShiftDown() && KeyState::IsLeftAltDown()) {
    return QLatin1Char('(') + Number(iNum) + QLatin1Char(')') + text;
  }
  return text;
}

// A translation may have lost or changed its placeholders: show it as it is.
QString FormatOrKeep(const QString& text, const QVariantList& args) {
  try {
    // Only Exception is caught; any other exception type from Format propagates.
    return Format(text, args);
  } catch (const Exception&) {
    return text;
  }
}

}  // namespace

void RegisterCatalogue(std::span<const TTranslateiNum> table, TZULTranslate& translate) {
  // Outside save mode the table is neither checked nor declared.
  if (!translate.SaveMode()) return;
  for (const TTranslateiNum& entry : table) {
    if (entry.iNum == 0) continue;  // empty slot
    // The first bad entry stops the loop, so the entries after it stay undeclared.
    if (entry.iNum < 1 || entry.iNum > 9999) {
      throw Exception(QStringLiteral("ERROR UCCTranslate. ") + Number(entry.iNum) +
                      QStringLiteral(" debe estar entre 1 y 9999"));
    }
    if (!entry.key || !*entry.key) {
      throw Exception(QStringLiteral("ERROR UCCTranslate. TRANSARRAY i=") + Number(entry.iNum) +
                      QStringLiteral(" n= IS NULL !!!"));
    }
    // For example, the key "Common.yes" is declared as "CC.Common.yes" with its default text.
    translate.SetValue(QStringLiteral("CC.") + Utf8(entry.key), Utf8(entry.text));
  }
}

void ResetCatalogueRegistration() { CatalogueRegistered() = false; }

QString ccTranslate(int iNum) {
  TZULTranslate& translate = BPLTranslate();
  if (!CatalogueRegistered()) {
    // Set first: a table error is reported once, not at every lookup.
    CatalogueRegistered() = true;
    // If this raises, the exception leaves this call only; the flag is already set, so later calls
    // skip registration and look up normally.
    RegisterCatalogue(TransArray(), translate);
  }
  // 0 is the number of the empty slots, never of a message.
  if (iNum != 0) {
    for (const TTranslateiNum& entry : TransArray()) {
      if (entry.iNum != iNum) continue;
      return WithNumber(iNum, translate.ValueDef(QStringLiteral("CC.") + Utf8(entry.key), Utf8(entry.text)));
    }
  }
  // In save mode, number 0 or any unmatched number raises; otherwise the caller gets an empty
  // string.
  if (translate.SaveMode()) throw Exception(QStringLiteral("ccTRANSLATE inum NOT FOUND: ") + Number(iNum));
  return QString();
}

QString ccTranslateFmt(int iNum, const QVariantList& args) { return FormatOrKeep(ccTranslate(iNum), args); }

void RegisterExeStrings(std::span<const TExeTranslateValue> table) {
  std::vector<ExeString>& list = ExeStrings();
  // Cleared first, so a second call replaces the list instead of appending to it.
  list.clear();
  TZULTranslate& translate = ExeTranslate();
  for (const TExeTranslateValue& entry : table) {
    // The range check runs only in save mode. Outside it, a positive number outside 10000..99999
    // is still stored and can be looked up.
    if (entry.iNum <= 0) continue;
    const QString text = Utf8(entry.text);
    if (translate.SaveMode()) {
      if (entry.iNum < 10000 || entry.iNum > 99999) {
        throw Exception(QStringLiteral("ERROR UCCTranslate.ExeTranslate ") + Number(entry.iNum) +
                        QStringLiteral(" debe estar entre 10000 y 99999. "));
      }
      translate.SetValue(QStringLiteral("ExeStrings.") + Number(entry.iNum), text);
    }
    list.push_back({entry.iNum, text});
  }
}

QString ccExeTranslate(int iNum) {
  TZULTranslate& translate = ExeTranslate();
  // Searches the stored list, not a table. Number 0 can never match because such entries are never
  // stored.
  for (const ExeString& entry : ExeStrings()) {
    if (entry.iNum != iNum) continue;
    return WithNumber(iNum, translate.ValueDef(QStringLiteral("ExeStrings.") + Number(iNum), entry.text));
  }
  if (translate.SaveMode()) throw Exception(QStringLiteral("ExeTRANSLATE inum NOT FOUND: ") + Number(iNum));
  return QString();
}

QString ccExeTranslateFmt(int iNum, const QVariantList& args) {
  return FormatOrKeep(ccExeTranslate(iNum), args);
}
