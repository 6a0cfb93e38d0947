/*
 * Runs xmllint against the pain.008.001.02 schema in the test data folder, with its output and
 * errors merged into one channel so the whole complaint comes back.
 */
#include "tests/support/SepaSchema.h"

#include <QProcess>

#include "tests/support/TempDir.h"

QString SepaSchemaErrors(const QString& file) {
  QProcess xmllint;
  xmllint.setProcessChannelMode(QProcess::MergedChannels);
  xmllint.start(QStringLiteral("xmllint"),
                {QStringLiteral("--noout"), QStringLiteral("--schema"),
                 TestDataDir() + QStringLiteral("/sepa/pain.008.001.02.xsd"), file});
  // waitForFinished is false both on a time-out and when the program could not start, so one
  // message covers both.
  if (!xmllint.waitForFinished(60000)) return QStringLiteral("xmllint no termina o no está instalado");
  const QString output = QString::fromUtf8(xmllint.readAll());
  return xmllint.exitCode() == 0 ? QString() : output;
}
