#pragma once
// What the window "Duplicar" holds, headless: a course or a group and the five
// options, with their enabling rule; "Duplicar" asks, then duplicates in one
// transaction and says what it did.

#include <QString>

class TDataBaseZUL;

enum class TDuplicationMode { Course, Group };

struct TDuplicationOptions {
  bool courseConcepts = true;     // "Duplicar los conceptos de cobro del curso"
  bool groups = true;             // "Duplicar los grupos del curso"
  bool enrolments = true;         // "Duplicar las matrículas de los grupos"
  bool enrolmentConcepts = true;  // "Duplicar los conceptos de las matrículas"
  bool groupConcepts = true;      // "Duplicar los conceptos de los grupos"
};

class TDuplicationForm {
public:
  TDuplicationForm(TDataBaseZUL& db, TDuplicationMode mode, int key);

  TDuplicationMode Mode() const { return m_mode; }
  int Key() const { return m_key; }

  const TDuplicationOptions& Options() const { return m_options; }
  // Sets the options and applies the enabling rule: the group concepts and the
  // enrolments need the groups, the enrolments' concepts need the enrolments; an
  // option that becomes unavailable is cleared.
  void SetOptions(const TDuplicationOptions& options);
  bool GroupOptionsEnabled() const { return m_options.groups; }
  bool EnrolmentConceptsEnabled() const { return m_options.enrolments; }

  static QString Question();  // "¿Realizar el duplicado según las opciones indicadas?"
  // Duplicates in one transaction and returns the copy's key; raises (and leaves
  // nothing behind) on any error, and when a group to copy is not active.
  int Duplicate();
  // The notice after a duplication, by mode.
  QString DoneMessage() const;
  static QString InactiveGroupMessage();
  // "Duplicar": the question (No by default), then Duplicate and the notice; true when
  // the duplication was carried out.
  bool Aceptar();

private:
  TDataBaseZUL& m_db;
  TDuplicationMode m_mode;
  int m_key;
  TDuplicationOptions m_options;
};
