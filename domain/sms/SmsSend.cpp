/*
 * Drives one SMS sending. Load fills the recipients and a table of their field values, and Select
 * and Check prepare them. Send confirms, filters out unusable recipients and addresses, then posts
 * either one request for all (SendAll) or one per recipient (SendEach) through PostRequest.
 * Counts, cost, balance and errors gather in m_result, and text lines in m_log. Results writes the
 * summary, and the account is then saved, with the password only after a complete sending.
 */
#include "domain/sms/SmsSend.h"

#include "domain/dispatch/RowLoop.h"
#include "domain/sms/SmsGateway.h"
#include "domain/sms/SmsSecretStore.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TField.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TSQLDataSet.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/progress/Progress.h"
#include "shell/progress/TProgressScope.h"

namespace {

constexpr int kMaxVariables = 8;
const QString kUser = QStringLiteral("PRM_SMS_UserName");
const QString kSender = QStringLiteral("PRM_SMS_Remitente");

// A silent stop of the remaining recipients (the account, the sender or the credit
// was refused).
struct TStop {};

// These three fields start every request, whether bulk or single.
QList<THttpField> AccountFields(const TSmsAccount& account) {
  return {{QStringLiteral("username"), account.usuari},
          {QStringLiteral("password"), account.password},
          {QStringLiteral("remitente"), account.remitent}};
}

}  // namespace

// Clears any previous recipients. Rows come ordered by name, and m_destinataris and m_dades share
// the same row indexes.
void TSmsSend::Load(TDataBaseZUL& db, const TSmsSource& source, const TArrayOfInteger& ids) {
  m_destinataris.clear();
  m_dades.Clear();
  QString sql = QStringLiteral("SELECT ") + source.idField + QLatin1Char(',') + source.nameField +
                QLatin1Char(',') + source.phoneField;
  // Extra fields are added to the select list as written, so expressions with AS work.
  if (!source.extraFields.trimmed().isEmpty()) sql += QLatin1Char(',') + source.extraFields;
  sql += QStringLiteral(" FROM ") + source.table + QStringLiteral("\n WHERE ") + source.idField +
         QStringLiteral(" IN (") + IDsATexto(ids) + QStringLiteral(")\n ORDER BY ") + source.nameField;
  RowLoop::ForEachRow(db, sql, [this](TSQLDataSet& row, int, int) {
    TDatosAgenda entry;
    entry.id = row.Fields(0).AsInteger();
    entry.nom = row.Fields(1).AsString();
    entry.numero = row.Fields(2).AsString().trimmed();
    // A number that normalises to nothing is kept but marked invalid and left unselected.
    entry.valid = !SmsText::NormalizaTelefono(entry.numero).isEmpty();
    entry.seleccionat = entry.valid;
    const int data = m_dades.AddRow();
    for (int i = 0; i < row.FieldCount(); ++i) {
      // Null fields are skipped, so that row has no value set under their header.
      if (!row.Fields(i).IsNull()) m_dades.Set(data, row.Fields(i).FieldName(), row.Fields(i).AsString());
    }
    m_destinataris << entry;
  });
}

bool TSmsSend::Select(int index, bool on) {
  TDatosAgenda& entry = m_destinataris[index];
  // Selecting an invalid number needs a confirmation whose default is No; declining leaves it
  // unselected and returns false.
  if (on && !entry.valid && !Dialogs::AskYesNo(ccTranslate(2130), TDialogIcon::Warning, dbNo)) on = false;
  entry.seleccionat = on;
  return on;
}

QVector<int> TSmsSend::Selected() const {
  QVector<int> rows;
  for (int i = 0; i < m_destinataris.size(); ++i) {
    if (m_destinataris[i].seleccionat) rows << i;
  }
  return rows;
}

QString TSmsSend::ListText(int index) const {
  const TDatosAgenda& entry = m_destinataris.at(index);
  const QString text = entry.nom + QStringLiteral(" (") + entry.numero + QLatin1Char(')');
  return entry.valid ? text : QStringLiteral("ERROR ->") + text;
}

int TSmsSend::Caracters(const QString& message) const {
  return SmsText::CountCharacters(message, m_dades, Selected());
}

TSmsCheck TSmsSend::Check(const QString& message, const TSmsAccount& account) const {
  using TPage = TSmsCheck::TPage;
  // Checks run in this order and only the first failure is returned, with the page to show. An
  // empty result means the sending is ready.
  if (Selected().isEmpty()) return {TPage::Recipients, ccTranslate(2131)};
  const int characters = Caracters(message);
  if (characters == 0) return {TPage::Message, ccTranslate(2132)};
  if (characters > SmsText::kMaxLength) return {TPage::Message, ccTranslate(2133)};
  if (account.usuari.isEmpty()) return {TPage::Identification, ccTranslate(2134)};
  if (account.password.isEmpty()) return {TPage::Identification, ccTranslate(2135)};
  return {};
}

void TSmsSend::AddLog(const QString& text, const QString& attached) {
  // A clock can be set to fix the timestamps; otherwise the current time is used.
  const QDateTime now = clock ? clock() : QDateTime::currentDateTime();
  m_log << now.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QLatin1Char(' ') + text;
  if (attached.isEmpty()) return;
  for (const QString& line : attached.split(QLatin1Char('\n'))) m_log << QStringLiteral("   ") + line;
}

// A number with "," would add recipients, a value with "|" would shift the values of
// the others in one request for all: such recipients are left out and named.
QVector<int> TSmsSend::Excluded(QVector<int> rows, bool bulk) {
  QVector<int> kept;
  for (const int row : rows) {
    const TDatosAgenda& entry = m_destinataris.at(row);
    QString reason;
    // The comma test applies in both modes. The "|" test applies only in bulk, where values are
    // joined with "|".
    if (entry.numero.contains(QLatin1Char(','))) reason = QStringLiteral("el número contiene \",\"");
    for (int c = 0; bulk && reason.isEmpty() && c < m_dades.Headers().size(); ++c) {
      if (m_dades.Value(row, c).contains(QLatin1Char('|')))
        reason = QStringLiteral("el campo ") + m_dades.Headers().at(c) + QStringLiteral(" contiene \"|\"");
    }
    if (reason.isEmpty())
      kept << row;
    else
      m_result.excluded << entry.nom + QStringLiteral(" (") + entry.numero + QStringLiteral("): ") + reason;
  }
  return kept;
}

// A failed post gives message 2107, followed on its own line by the last address's error when
// there is one. The recipients count as sent or not sent according to acceptance.
TRespostaSendSMS TSmsSend::PostRequest(const QList<THttpField>& fields, int recipients) {
  const TSmsGatewayPost post = SmsGateway::Post(m_bases, fields, limits);
  TRespostaSendSMS answer;
  if (post.ok)
    answer = SmsAnswer::Parse(post.body);
  else
    answer.error = ccTranslate(2107) + (post.error.isEmpty() ? QString() : QLatin1Char('\n') + post.error);
  if (answer.Accepted())
    answer.enviats = recipients;
  else
    answer.noEnviats = recipients;
  return answer;
}

void TSmsSend::SendAll(const QString& message, const TSmsAccount& account, const QVector<int>& rows) {
  QList<THttpField> fields = AccountFields(account);
  QStringList names;
  // Each header becomes var1, var2 and so on, holding every recipient's value joined by "|" in row
  // order. replace_vars lists the {Header} names in the same order. For example, two headers over
  // two rows give var1 "x1|x2", var2 "y1|y2" and replace_vars "{H1}|{H2}".
  for (int c = 0; c < m_dades.Headers().size(); ++c) {
    QStringList values;
    for (const int row : rows) values << m_dades.Value(row, c);
    fields.append({QStringLiteral("var%1").arg(c + 1), values.join(QLatin1Char('|'))});
    names << QLatin1Char('{') + m_dades.Headers().at(c) + QLatin1Char('}');
  }
  QStringList numbers;
  for (const int row : rows) numbers << m_destinataris.at(row).numero;
  fields.append({QStringLiteral("replace_vars"), names.join(QLatin1Char('|'))});
  fields.append({QStringLiteral("destino"), numbers.join(QLatin1Char(','))});
  fields.append({QStringLiteral("mensaje"), SmsText::Normaliza(message, m_dades)});
  // The single request is accepted or refused as a whole, so either every row counts as sent or
  // every row counts as not sent.
  const TRespostaSendSMS answer = PostRequest(fields, static_cast<int>(rows.size()));
  m_result.enviats += answer.enviats;
  m_result.noEnviats += answer.noEnviats;
  // The cost adds up across answers, while the balance is the last answer's remaining credit.
  m_result.cost = m_result.cost + answer.creditsUsats;
  m_result.saldo = answer.creditsRestants;
  m_result.error = answer.error;
}

void TSmsSend::SendEach(const QString& message, const TSmsAccount& account, const QVector<int>& rows) {
  TProgressScope progress(QStringLiteral("Enviando mensajes manualmente"), QString(), false, 0, true);
  const int count = static_cast<int>(rows.size());
  for (int i = 0; i < count; ++i) {
    const TDatosAgenda& entry = m_destinataris.at(rows[i]);
    SetProgressCount(QStringLiteral("Mensaje para ") + entry.numero + QLatin1Char(' ') + entry.nom, i, count);
    QList<THttpField> fields = AccountFields(account);
    fields.append({QStringLiteral("destino"), entry.numero});
    fields.append({QStringLiteral("mensaje"), SmsText::Personalise(message, m_dades, rows[i])});
    // Each recipient gets its own text, with its values filled in by Personalise.
    const TRespostaSendSMS answer = PostRequest(fields, 1);
    if (answer.Accepted()) {
      ++m_result.enviats;
      m_result.cost = m_result.cost + answer.creditsUsats;
      m_result.saldo = answer.creditsRestants;
      continue;
    }
    ++m_result.noEnviats;
    if (!answer.error.isEmpty()) {
      if (!m_result.error.isEmpty()) m_result.error += QLatin1Char('\n');
      m_result.error += QStringLiteral("%1/%2 - ").arg(i + 1).arg(count) + answer.error;
    }
    if (answer.AturaEnviament()) {
      // The remaining recipients count as not sent: with 5 rows and a stop at i = 1, this adds 3
      // on top of the one just counted.
      m_result.noEnviats += count - i - 1;
      m_result.processError = answer.error;
      throw TStop{};
    }
  }
}

bool TSmsSend::Send(const QString& message, const TSmsAccount& account) {
  const QVector<int> selected = Selected();
  if (!Dialogs::AskYesNo(ccTranslateFmt(2110, {QString::number(selected.size())}), TDialogIcon::Question,
                         dbYes))
    return false;
  m_log.clear();
  m_result = TSmsResult{};
  // Bulk needs more than one recipient, no per-recipient mode, and at most kMaxVariables headers,
  // since each header becomes one varN field.
  const bool bulk = !perRecipient && selected.size() > 1 && m_dades.Headers().size() <= kMaxVariables;
  const QVector<int> rows = Excluded(selected, bulk);
  // The excluded rows count as not sent from the start.
  m_result.noEnviats = static_cast<int>(selected.size() - rows.size());
  AddLog(ccTranslateFmt(2111, {QString::number(selected.size())}));
  if (!m_result.excluded.isEmpty())
    AddLog(QStringLiteral("Destinatarios excluidos:"), m_result.excluded.join(QLatin1Char('\n')));
  try {
    // The password goes to no address without encryption: such addresses are named and
    // left out, and with none left nothing is sent.
    QStringList refused;
    // An explicit bases list overrides the gateway's own choice. Either way, only the bases that
    // may carry credentials are kept.
    m_bases = SmsGateway::CredentialBases(bases.isEmpty() ? SmsGateway::UsableBases() : bases, refused);
    if (!refused.isEmpty())
      AddLog(QStringLiteral("Direcciones de la pasarela que no se usan:"), refused.join(QLatin1Char('\n')));
    if (m_bases.isEmpty()) {
      // Replaces the count rather than adding to it, since no selected recipient, excluded or not,
      // is sent.
      m_result.noEnviats = static_cast<int>(selected.size());
      throw Exception(QStringLiteral(
          "Ninguna dirección de la pasarela está cifrada (https): no se envía la contraseña sin cifrar"));
    }
    const QString caption = QStringLiteral("Enviar %1 SMS").arg(selected.size());
    TProgressScope progress(caption, caption, false, 0, false);
    SetProgress(QStringLiteral("Enviando..."), 5);
    // A single remaining recipient goes through SendEach even in bulk mode; an empty rows list
    // sends nothing.
    if (rows.size() > 1 && bulk)
      SendAll(message, account, rows);
    else if (!rows.isEmpty())
      SendEach(message, account, rows);
    SetProgress(QStringLiteral("Desconectando..."), 5);
  } catch (const TStop&) {
    // The answer that stopped the remaining recipients is the process's error.
  } catch (const Exception& e) {
    // Any other error ends the sending with its message as the process error; the counts made so
    // far stand.
    m_result.processError = e.Message();
  }
  Results();
  const bool complete = m_result.Complete();
  if (complete) {
    Dialogs::Notify(ccTranslateFmt(2120, {QString::number(m_result.enviats)}), TDialogIcon::Information);
  } else {
    Dialogs::Current().Error(
        Dialogs::AppTitle(),
        ccTranslateFmt(2121, {QString::number(m_result.enviats), QString::number(m_result.noEnviats)}));
  }
  // User name and sender are always saved; the password only when the result is complete.
  StoreSmsAccount(account, complete);
  return true;
}

// Each line is logged only when it has something to report, and the closing message is always
// logged.
void TSmsSend::Results() {
  const TSmsResult& r = m_result;
  if (r.enviats > 0) AddLog(ccTranslateFmt(2112, {QString::number(r.enviats)}));
  if (r.noEnviats > 0) AddLog(ccTranslateFmt(2113, {QString::number(r.noEnviats)}));
  if (!r.error.isEmpty()) AddLog(ccTranslate(2114), r.error);
  if (r.cost > Currency()) AddLog(ccTranslateFmt(2115, {r.cost.ToString()}));
  if (r.saldo > Currency()) AddLog(ccTranslateFmt(2116, {r.saldo.ToString()}), ccTranslate(2117));
  if (!r.processError.isEmpty()) AddLog(ccTranslate(2118), r.processError);
  AddLog(ccTranslate(2119));
}

TSmsAccount LoadSmsAccount() {
  // User name and sender come from the parameters, the password from the store in use.
  return {Parametres().AsString(kUser), SmsSecretStore().Read(), Parametres().AsString(kSender)};
}

void StoreSmsAccount(const TSmsAccount& account, bool withPassword) {
  Parametres().AddParam(kUser, account.usuari, true);
  Parametres().AddParam(kSender, account.remitent, true);
  if (withPassword) SmsSecretStore().Write(account.password);
}
