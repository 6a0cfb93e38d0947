#pragma once
// Joins the part files of an archive back into its image, strictly in order, and
// reads the archive from it.

#include <QByteArray>
#include <QString>
#include <memory>

#include "services/backup/TGrupsDest.h"

class TKorvaneZipLister;

class TKorvaneZipLoader {
public:
  TKorvaneZipLoader() : m_groups(TGrupsDest::Default()) {}
  void SetGroups(const TGrupsDest& groups) { m_groups = groups; }
  bool NeedMore() const;
  // The whole contents of one part file.
  void AddVolume(const QByteArray& part);
  std::unique_ptr<TKorvaneZipLister> GetLister();
  int NextPart() const { return m_nextPart; }

  // The file of part `part` of the archive whose first part is `firstPart`.
  static QString PartPath(const QString& firstPart, int part);
  // The first part's file for any part of an archive (copia.XrZ2 -> copia.XrZ): the
  // part number is read from the file's header.
  static QString FirstPartOf(const QString& anyPart);

private:
  TGrupsDest m_groups;
  QByteArray m_image;
  bool m_started = false;
  int m_nextPart = 0;
  qint32 m_id = 0;
  qint64 m_total = 0;
};

// Reads a whole archive from its part files, the first named `firstPart`; errors name
// the file. Used where no person is asked for a missing part.
std::unique_ptr<TKorvaneZipLister> LoadArchiveFiles(const QString& firstPart, const TGrupsDest& groups);
