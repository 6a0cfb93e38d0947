/*
 * Collects the figures of the "Versión del producto" window into a TAboutAppInfo and turns them
 * into its display texts. Current fills every field from the running program, falling back on the
 * main application when none is given. The text methods only format the stored fields, so a value
 * built by hand gives fixed texts.
 */
#include "shell/resources/TAboutAppInfo.h"

#include <QSysInfo>

#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/os/TFileVersionInfo.h"
#include "platform/zul/TZULApp.h"
#include "platform/zul/ZulUtils.h"
#include "shell/parameters/CurrencyFormat.h"

namespace {
// The Windows table knows no other system: then the system's own name.
QString SystemName() {
  const int kind = WindowsKind();
  // WindowsKind() gives 0 for a system it does not know, and Qt's product name is used then.
  return kind != 0 ? WindowsKindName(kind) : QSysInfo::prettyProductName();
}
}  // namespace

TAboutAppInfo TAboutAppInfo::Current(const QString& title, const QString& name, const QString& description,
                                     const TZULApp* app) {
  TAboutAppInfo info;
  info.title = title;
  info.name = name;
  info.description = description;
  info.fileVersion = OwnVersionInfo().FileVersion;
  info.frameworkVersion = CT_VersioZUL;
  info.memory = MemoryStatus();
  info.systemName = SystemName();
  try {
    // A failing check counts as not WOW64 rather than stopping the window.
    info.wow64 = IsWow64();
  } catch (const Exception&) {
    info.wow64 = false;
  }
  // With no application given and none running, the date and counter stay 0, so HasSystemLine is
  // false.
  if (!app) app = TZULApp::Main();
  if (app) {
    const QDateTime date = app->FileDate();
    // An invalid date also becomes day 0.
    info.appFileDate = date.isValid() ? DayDate::FromDateTime(date) : 0;
    info.saveCounter = app->SaveCounter();
  }
  return info;
}

QString TAboutAppInfo::BuildText() const { return QStringLiteral("Build: ") + fileVersion; }

QString TAboutAppInfo::FrameworkText() const {
  return QStringLiteral("ZUL v") + VersioZULText(frameworkVersion);
}

QString TAboutAppInfo::Megabytes(quint64 bytes) {
  // One is added after dividing by 1,048,576: 16 GiB, or 17,179,869,184 bytes, gives 16,385.0 MB
  // rather than 16,384.0.
  const double megabytes = static_cast<double>(bytes) / 1048576.0 + 1;
  return FormatCurrencyMask(Currency::FromDouble(megabytes), QStringLiteral("#,##0.0\" MB\""));
}

QString TAboutAppInfo::PhysicalText() const {
  return memory.known ? Megabytes(memory.totalPhysical) : QString();
}

QString TAboutAppInfo::VirtualText() const {
  return memory.known ? Megabytes(memory.totalVirtual) : QString();
}

QString TAboutAppInfo::AvailableText() const {
  return memory.known ? Megabytes(memory.availableVirtual) : QString();
}

QString TAboutAppInfo::SystemLine() const {
  // Without WOW64, the " " separator followed by " ZUL: " leaves two spaces before "ZUL:".
  return systemName + (wow64 ? QStringLiteral(" 64b ") : QStringLiteral(" ")) + QStringLiteral(" ZUL: ") +
         DayDate::ToDate(appFileDate).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") +
         QString::number(saveCounter);
}
