/*
 * Reads a language file of at most 16 MiB, a JSON object with an optional "language" text and a
 * required "texts" object whose every member is a text, and writes one back whole. Any departure
 * raises EFileError naming the file and the fault.
 */
#include "platform/translate/TLanguageFile.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

#include "platform/core/BoundedRead.h"
#include "platform/core/Exceptions.h"
#include "platform/core/JsonBytes.h"
#include "platform/core/SafeFile.h"
#include "platform/core/SystemErrorText.h"

namespace {

[[noreturn]] void Damaged(const QString& fileName, const QString& detail) {
  throw EFileError(QStringLiteral("El archivo de idioma «%1» está dañado: %2").arg(fileName, detail));
}

}  // namespace

TLanguageFile TLanguageFile::Load(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) {
    throw EFileError(QStringLiteral("No se puede leer el archivo de idioma «%1»: %2")
                         .arg(fileName, SystemErrorText::Spanish(file.errorString())));
  }
  // The texts of a program in one language: a file of megabytes is not one.
  constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;
  std::optional<QByteArray> read = BoundedRead::ReadAll(file, kMaxFileSize);
  // A file past the limit is reported as damaged, like bad contents.
  if (!read) Damaged(fileName, BoundedRead::TooLarge(kMaxFileSize));
  return FromBytes(*std::move(read), fileName);
}

TLanguageFile TLanguageFile::FromBytes(QByteArray data, const QString& fileName) {
  // Editors on other systems like to start UTF-8 files with a byte-order mark.
  if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);

  // Blank contents, once the mark is dropped, get their own message instead of a parser error.
  if (data.trimmed().isEmpty()) Damaged(fileName, QStringLiteral("el archivo está vacío"));
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(data, &error);
  if (error.error != QJsonParseError::NoError) {
    Damaged(fileName, QStringLiteral("%1 (posición %2)")
                          .arg(SystemErrorText::Spanish(error.errorString()), QString::number(error.offset)));
  }
  if (!document.isObject()) Damaged(fileName, QStringLiteral("no contiene un objeto JSON"));
  const QJsonObject root = document.object();

  TLanguageFile result;
  const QJsonValue language = root.value(QLatin1String("language"));
  // Absent, the language reads as an empty text; present, it must be a text.
  if (!language.isUndefined() && !language.isString()) {
    Damaged(fileName, QStringLiteral("\"language\" debe ser un texto"));
  }
  result.language = language.toString();

  const QJsonValue texts = root.value(QLatin1String("texts"));
  if (!texts.isObject()) Damaged(fileName, QStringLiteral("falta el objeto \"texts\""));
  const QJsonObject entries = texts.toObject();
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    // One member that is not a text rejects the whole file; no partial result is returned.
    if (!it.value().isString()) {
      Damaged(fileName, QStringLiteral("el valor de la clave \"%1\" no es un texto").arg(it.key()));
    }
    result.texts.insert(it.key(), it.value().toString());
  }
  return result;
}

void TLanguageFile::Save(const QString& fileName) const {
  QJsonObject entries;
  for (auto it = texts.begin(); it != texts.end(); ++it) entries.insert(it.key(), it.value());
  QJsonObject root;
  root.insert(QLatin1String("language"), language);
  root.insert(QLatin1String("texts"), entries);

  // QJsonObject sorts members by key, so the file lists the texts by key; the language is written
  // even when empty, which FromBytes accepts.
  TSafeFile::WriteWhole(fileName, JsonBytes(QJsonDocument(root)));
}
