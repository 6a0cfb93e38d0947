#include "tools/windows/lumashots/ShotRegistry.h"

#include "platform/core/Exceptions.h"

std::vector<Shot>& Shots() {
  static std::vector<Shot> shots;
  return shots;
}

ShotRegistration::ShotRegistration(std::initializer_list<Shot> shots) {
  Shots().insert(Shots().end(), shots.begin(), shots.end());
}

QString& ShotsFolder() {
  static QString folder;
  return folder;
}

namespace {

TDataBaseZUL*& ShotsDataBasePointer() {
  static TDataBaseZUL* db = nullptr;
  return db;
}

}  // namespace

TDataBaseZUL& ShotsDataBase() {
  if (!ShotsDataBasePointer()) throw Exception(QStringLiteral("No hay ninguna base de datos de muestra"));
  return *ShotsDataBasePointer();
}

void SetShotsDataBase(TDataBaseZUL* db) { ShotsDataBasePointer() = db; }
