#pragma once
// INI file that keeps sections and keys in the order written (the database list
// depends on that order) and reads the files of the earlier Windows versions.
// Section and key names match without regard to case and keep their first spelling;
// values are trimmed. Keys before any section belong to the section named "".
// Of a repeated key the first one counts, as in Windows' own reader; a repeated section
// adds its keys to the first one. A line that is not UTF-8 is read as Windows-1252 (the
// earlier versions' files); Save always writes UTF-8.
// A damaged line (neither a section, a key=value pair, a comment nor blank; NUL bytes;
// a section header without ']' together with the keys under it) and the ignored
// repeats of a key are passed over and listed in Problems(); Save keeps them as
// comment lines, so nothing of the file is lost and the fault is told only once.
// Comment lines (';' or '#') stay where they were through Save; blank lines are not
// kept (Save parts the sections with one).
// Every look-up by name takes constant time: lists of many thousand sections load and
// read in time proportional to their length.

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class TIniFile {
public:
  TIniFile() = default;
  // Loads the file when it exists; a missing file is an empty INI.
  // Raises EIniFileError (Spanish message naming the file) when the file cannot be read.
  explicit TIniFile(const QString& fileName);

  // As the constructor; on an error the object keeps its previous contents and name.
  void Load(const QString& fileName);
  // Writes atomically (temporary file then rename); raises EIniFileError on failure.
  void Save() const;
  void SaveAs(const QString& fileName);
  const QString& FileName() const { return m_fileName; }

  QStringList Sections() const;
  QStringList Keys(const QString& section) const;  // in file order
  int KeyCount(const QString& section) const;
  // The index-th key of the section in file order; empty when out of range.
  QString KeyAt(const QString& section, int index) const;
  // Position of the key in Keys(section); -1 when missing.
  int IndexOfKey(const QString& section, const QString& key) const;
  bool SectionExists(const QString& section) const;
  bool ValueExists(const QString& section, const QString& key) const;

  QString ReadString(const QString& section, const QString& key, const QString& def = QString()) const;
  int ReadInteger(const QString& section, const QString& key, int def = 0) const;
  bool ReadBool(const QString& section, const QString& key, bool def = false) const;
  // Raises EIniFileError for a name or value that would read back differently once
  // saved (a line break or NUL, '=' in a key, ']' in a section name...).
  void WriteString(const QString& section, const QString& key, const QString& value);
  void WriteInteger(const QString& section, const QString& key, int value);
  void WriteBool(const QString& section, const QString& key, bool value);
  // The check WriteString makes, for callers that must refuse a group of values whole.
  static void CheckWritable(const QString& section, const QString& key, const QString& value);

  // A key's comments go to the key after it; a section goes with its comments.
  void EraseSection(const QString& section);
  void DeleteKey(const QString& section, const QString& key);
  void Clear();

  // Whole text in INI form, and the bytes Save writes (UTF-8).
  QString ToText() const;
  QByteArray ToBytes() const;
  void FromText(const QString& text, const QString& sourceName = QString());
  // The bytes of a file as Load reads them (UTF-8 or Windows-1252 by line).
  void LoadFromBytes(QByteArray bytes, const QString& sourceName = QString());

  // What the last Load or FromText passed over, one Spanish line each ("línea 3: ...").
  const QStringList& Problems() const { return m_problems; }
  // The problems as one message for the person, naming the file; empty when none.
  QString ProblemsReport() const;

private:
  struct Entry {
    QString key;
    QString value;
    QStringList commentsBefore;
    int line = 0;  // in the file read; 0 when written since
  };
  struct Section {
    QString name;
    QStringList leadingComments;  // before the header
    QString headerComment;        // after ']' on the header line
    std::vector<Entry> entries;
    QStringList trailingComments;
    QHash<QString, int> keyIndex;  // folded key -> position in entries
    int line = 0;                  // of the header in the file read
  };
  struct RawLine {
    QString text;
    QString damage;  // why the line cannot be read; empty for a sound line
  };
  static std::vector<RawLine> DecodeLines(const QByteArray& bytes);
  void Parse(const std::vector<RawLine>& lines, const QString& sourceName);

  static bool Listed(const Section& section);
  Section* FindSection(const QString& name);
  const Section* FindSection(const QString& name) const;
  Section& AddSection(const QString& name);
  void RebuildSectionIndex();
  static void RebuildKeyIndex(Section& section);
  static void WriteSection(QString& out, const Section& section);

  QString m_fileName;
  std::vector<Section> m_sections;
  QHash<QString, std::size_t> m_sectionIndex;  // folded name -> position in m_sections
  QStringList m_problems;
  QString m_problemSource;
};
