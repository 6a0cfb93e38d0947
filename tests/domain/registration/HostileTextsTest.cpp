// Hostile texts typed into every text field of the main data forms of the application
// file (centres, students, teachers, courses, groups, concepts), through the forms
// model's dataset, and posted as the desktop posts them: each text reads back exactly
// from the file, or the post is refused with a message and the record keeps its old
// value; and no other record, of that table or any other, changes.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <memory>

#include "domain/banking/Iban.h"
#include "domain/dispatch/DataObjects.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULForm.h"
#include "tests/domain/SchoolFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

struct THostileText {
  const char* what;
  QString text;
  bool mayBeTooLong = false;  // may be refused for its size
};

QList<THostileText> HostileTexts() {
  return {
      {"quotes of every kind", QString::fromUtf8("O'Brien \"Tito\" `x` ´y´ ‘a’ “b” «c» „d‟ ''' \"\"")},
      {"statement in a text", QStringLiteral("'; DROP TABLE T01Alumnos; --")},
      {"closing bracket and statement", QStringLiteral("x]; DELETE FROM [T20Centros] WHERE 1=1 OR ''='")},
      {"comment markers", QStringLiteral("/* sin cerrar -- # ; // */ -- fin")},
      {"format markers", QStringLiteral("%s%s%s %n %d %1 %% %99$s {0}")},
      {"placeholders",
       QString::fromUtf8("{placeholder} {where} {MASTER} [AÑO] [MES] [NombreT01] #01/01/2026#")},
      {"ten thousand characters", QString::fromUtf8("ñÁé").repeated(3333) + QStringLiteral("x"), true},
      {"control characters", QString::fromUtf8("a\tb\x01c\x1b[31md\x7f"
                                               "e\x08"
                                               "f") +
                                 QChar(0) + QStringLiteral("g\r\nh")},
      {"invalid UTF-8 turned into text", QString::fromUtf8("\xff\xfe\xc3(\xed\xa0\x80 fin")},
      {"right-to-left marks", QString::fromUtf8("\u202Eabc\u200F\u200E\u202B\u2066x\u2069 ملف")},
      {"emoji", QString::fromUtf8("😀 👩‍👩‍👧 🇪🇸 ❤️ \U0001F9D1\U0001F3FD")},
  };
}

// Fields whose text the rules check (an account must be one): any text may be refused
// there, with the rule's message.
const QStringList kCheckedByTheRules = {QStringLiteral("IBANT01"), QStringLiteral("BICT01"),
                                        QStringLiteral("IBANT04"), QStringLiteral("BICT04")};

struct TFormCase {
  int node;
  const char* table;
  const char* keyField;
};

class HostileTextsTest : public SchoolFixture {
protected:
  HostileTextsTest() { LoadApplicationFile(); }

  // A hash of the rows of each table, "table hash" a line, leaving out the one record
  // written to.
  QStringList Checksums(const QString& table, const QString& keyField, int key) {
    QStringList sums;
    for (const QString& name : db.ObjectNames(TSchemaObject::Table)) {
      QString sql = QStringLiteral("SELECT * FROM [%1]").arg(name);
      if (name.compare(table, Qt::CaseInsensitive) == 0)
        sql += QStringLiteral(" WHERE [%1] <> %2").arg(keyField).arg(key);
      auto rows = db.GetTSQLDataSet(sql);
      rows->Open();
      QCryptographicHash hash(QCryptographicHash::Sha256);
      for (; !rows->Eof(); rows->Next()) {
        for (int c = 0; c < rows->FieldCount(); ++c) {
          const QVariant value = rows->Fields(c).Value();
          hash.addData(QByteArray::number(value.typeId()) + ':' + value.toString().toUtf8() + '\x1f');
        }
        hash.addData("\x1e");
      }
      sums << name + QLatin1Char(' ') + QString::fromLatin1(hash.result().toHex().left(16));
    }
    return sums;
  }

  ScriptedDialogs::Scope dialogs;
};

TEST_F(HostileTextsTest, EveryTextFieldReadsBackExactlyAndNothingElseChanges) {
  Insert(QStringLiteral("T22TiposIva"), QStringLiteral("IDTipoIvaT22"), {QStringLiteral("TPCIvaT22")},
         {QVariant::fromValue(Currency::FromInt(21))});
  const int centre = Centre(QStringLiteral("C1"));
  const int otherCentre = Centre(QStringLiteral("C2"));
  const int course = Course(centre, QStringLiteral("CU1"));
  const int courseWithoutGroups = Course(otherCentre, QStringLiteral("CU2"));
  const int group = Group(centre, course, QStringLiteral("G1"));
  Group(centre, course, QStringLiteral("G2"));
  const int teacher = Teacher(centre, QStringLiteral("Ana"));
  Teacher(centre, QStringLiteral("Luis"));
  const int student = Student(centre);
  Enrolment(centre, group, Student(centre), true);
  Concept(centre, course, 0, 0);
  Concept(centre, 0, group, 0);
  // A concept no enrolment inherits: the inherited copies of a concept follow its text.
  const int courseConcept = Concept(otherCentre, courseWithoutGroups, 0, 0);

  const struct {
    TFormCase form;
    int key;
  } forms[] = {
      {{DataObjects::Node::kCentros, "T20Centros", "IDCentroT20"}, centre},
      {{DataObjects::Node::kAlumnos, "T01Alumnos", "IDAlumnoT01"}, student},
      {{DataObjects::Node::kProfesores, "T04Profesores", "IDProfesorT04"}, teacher},
      {{DataObjects::Node::kCursos, "T03Cursos", "IDCursoT03"}, course},
      {{DataObjects::Node::kGrupos, "T05Grupos", "IDGrupoT05"}, group},
      {{DataObjects::Node::kConceptosMatricula, "T14ConceptosMatricula", "IDConceptoMatriculaT14"},
       courseConcept},
  };
  const QList<THostileText> texts = HostileTexts();
  int fieldsTried = 0;
  for (const auto& f : forms) {
    const QString table = QString::fromLatin1(f.form.table);
    const QString keyField = QString::fromLatin1(f.form.keyField);
    SCOPED_TRACE(table.toStdString());
    const std::unique_ptr<TZULForm> form(app.ObreComponent(f.form.node));
    ASSERT_NE(form, nullptr);
    TSQLDataSet& record = *form->DataSet();
    ASSERT_TRUE(form->LocateRecord(keyField, f.key));
    // Saved once as it is first: what the rules do on any save (a group's enrolments
    // inherit its concepts) is not the texts' doing.
    record.Edit();
    record.Post();
    const QStringList others = Checksums(table, keyField, f.key);
    for (TZULControl* control : form->Controls()) {
      const bool textControl =
          control->Kind() == TZULControlKind::DBEdit || control->Kind() == TZULControlKind::DBMemo;
      if (!textControl || control->DataField().isEmpty() || control->ReadOnly()) continue;
      if (control->DataSet() && control->DataSet() != &record) continue;  // a detail grid's
      TField* field = record.FindField(control->DataField());
      if (!field || field->ReadOnly()) continue;
      const TFieldType type = field->DataType();
      if (type != TFieldType::ftWideString && type != TFieldType::ftString && type != TFieldType::ftMemo)
        continue;
      ++fieldsTried;
      for (const THostileText& hostile : texts) {
        SCOPED_TRACE(control->DataField().toStdString() + ": " + hostile.what);
        const QVariant before = Field(table, control->DataField(), keyField, f.key);
        QString refusal;
        try {
          record.Edit();
          field->SetValue(hostile.text);
          record.Post();
        } catch (const Exception& e) {
          refusal = e.Message();
          record.Cancel();
        }
        const QVariant stored = Field(table, control->DataField(), keyField, f.key);
        if (refusal.isEmpty()) {
          // A student's or an enrolment's account is kept in its electronic form.
          const bool account = control->DataField().startsWith(QStringLiteral("IBAN")) &&
                               stored.toString() == StoredIban(hostile.text);
          if (!account) {
            EXPECT_EQ(stored.toString(), hostile.text);
          }
        } else {
          EXPECT_TRUE(hostile.mayBeTooLong || kCheckedByTheRules.contains(control->DataField()))
              << "refused: " << refusal.toStdString();
          EXPECT_EQ(stored, before) << refusal.toStdString();
        }
      }
      EXPECT_EQ(Checksums(table, keyField, f.key), others) << control->DataField().toStdString();
    }
  }
  EXPECT_GE(fieldsTried, 30) << fieldsTried << " text fields found";
  EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
