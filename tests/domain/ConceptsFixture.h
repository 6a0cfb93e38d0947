#pragma once
// A school whose centre is the current one and whose VAT types are 0 % and 21 %,
// with concepts and tariffs written through the form's dataset (id 242 / 88), so
// that their rules run as when a person saves them.

#include <QString>
#include <QVariant>
#include <map>
#include <memory>

#include "platform/zul/TQuerySQL.h"
#include "tests/domain/SchoolFixture.h"

class ConceptsFixture : public SchoolFixture {
protected:
  ConceptsFixture();

  // The concepts' form query on one concept (0: none, ready for a new one).
  std::unique_ptr<TQuerySQL> OpenConcept(int key);
  std::unique_ptr<TQuerySQL> OpenTariff(int key);
  // A new concept of the centre through the dataset, at 21 % VAT and billed every
  // month, then these fields set in order; returns its key.
  int PostConcept(const std::vector<std::pair<const char*, QVariant>>& fields);
  // Sets the fields of a dataset in order.
  static void Set(TSQLDataSet& dataSet, const std::vector<std::pair<const char*, QVariant>>& fields);

  QVariant ConceptField(int key, const char* field);
  int CopiesOf(int parent, int enrolment = 0);

  int centre = 0;
};

QVariant MoneyValue(const char* text);
// A stored amount as text ("48.4"), for readable failures.
QString Amount(const QVariant& value);
