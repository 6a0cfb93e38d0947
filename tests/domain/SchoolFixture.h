#pragma once
// A company file with a small school in it: the builders add centres, courses,
// groups, students, enrolments, concepts and report cards with sensible defaults
// (active, one unit, 21 % VAT, billed every month), so that a test names only what
// it is about.

#include <QString>
#include <QVariant>
#include <functional>

#include "tests/domain/RulesFixture.h"

class SchoolFixture : public RulesFixture {
protected:
  int Centre(const QString& code = QStringLiteral("C1"));
  int Course(int centre, const QString& code = QStringLiteral("CU1"), bool active = true);
  int Group(int centre, int course, const QString& code = QStringLiteral("G1"), bool active = true);
  int Teacher(int centre, const QString& name = QStringLiteral("Ana"));
  int Student(int centre, int code = 0, bool active = true);
  int Enrolment(int centre, int group, int student, bool active = true);
  // A concept of a course, a group or an enrolment (the other two 0), price with no
  // discount; base and total from price × units and 21 % VAT.
  int Concept(int centre, int course, int group, int enrolment, const QString& price = QStringLiteral("100"),
              const QString& units = QStringLiteral("1"));
  int Tariff(int centre, const QString& price, const QString& vat, const QString& total);
  int ReportCard(int course);
  // A grade row of a report card for an enrolment; an absence of an enrolment.
  int Grade(int reportCard, int enrolment);
  int Absence(int enrolment);
  // An invoice of a student (0: none) with its number, and a line of it billing an
  // enrolment's concept (either 0: none).
  int Invoice(int centre, int student, int number);
  int InvoiceLine(int invoice, int enrolment, int conceptKey);
  // An incident of the centre about the record `id` of `field` ("IDAlumnoT11", ...).
  int Incident(int centre, const QString& field, int id);
  // A settlement of the centre with one line.
  int Settlement(int centre, int number);

  // The message of the Exception the action raises; empty when it raises none.
  static QString MessageOf(const std::function<void()>& action);

  // COUNT(*) of the table under the condition (empty: every row).
  int Count(const QString& table, const QString& condition = QString());
  // One field of one record, by its key.
  QVariant Field(const QString& table, const QString& field, const QString& keyField, int key);
};
