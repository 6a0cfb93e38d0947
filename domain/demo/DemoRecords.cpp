/*
 * Writes the demo school's master data: the two centres of kCentres, three teachers per centre,
 * the courses of kCourses each with a monthly fee concept, two groups per course each with a
 * material concept, and then the students and their enrolments. All random values come from the
 * TDemoRandom passed in, so the order of the inserts is part of what a seed produces. Month,
 * PaymentMethods and FirstSeries supply the other demo steps with the billed months, the cash and
 * direct-debit payment methods and the invoice series.
 */
#include <QTime>
#include <array>

#include "domain/banking/MandateData.h"
#include "domain/banking/Sepa.h"
#include "domain/concepts/ConceptAmounts.h"
#include "domain/concepts/ConceptInheritance.h"
#include "domain/concepts/ConceptText.h"
#include "domain/demo/DemoSteps.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/sql/SqlBuilders.h"

namespace {

// One centre's fixed data; it is used for the centre row and also for its students' postcode, town
// and province.
struct TCentreData {
  const char* code;
  const char* name;
  const char* address;
  const char* postcode;
  const char* town;
};

// Centre c owns kCourses[c]; School pairs the two arrays by index, so both must keep the same
// number of entries.
const std::array<TCentreData, 2> kCentres = {{
    {"NORTE", "Centro Norte", "Calle Mayor, 12", "28013", "Madrid"},
    {"SUR", "Centro Sur", "Avenida de la Constitución, 40", "41001", "Sevilla"},
}};

struct TCourseData {
  const char* code;
  const char* name;
  // A decimal string with a point, parsed by Currency::Parse in Concept.
  const char* fee;  // monthly, teaching is VAT exempt
};

// Three courses per centre.
const std::array<std::array<TCourseData, 3>, 2> kCourses = {{
    {{{"ING-A2", "Inglés A2", "55"}, {"ING-B1", "Inglés B1", "60"}, {"FRA-A1", "Francés A1", "50"}}},
    {{{"ING-INF", "Inglés infantil", "45"},
      {"ALE-A1", "Alemán A1", "58"},
      {"MAT-ESO", "Refuerzo de Matemáticas", "40"}}},
}};

// Two groups per course: mornings on Monday and Wednesday, afternoons on Tuesday and Thursday.
struct TGroupData {
  const char* code;
  const char* name;
  // Unaccented day names that become T05Grupos column names in Group when joined with M or T and
  // the HI or HF suffix.
  std::array<const char*, 2> days;
  QTime start;
  QTime end;
  // Chooses the column part M or T in Group and the day wording in Timetable.
  bool morning;
};

// Each course gets one group per entry, so every course ends up with two groups.
const std::array<TGroupData, 2> kGroups = {{
    {"M", "mañana", {"Lunes", "Miercoles"}, QTime(10, 0), QTime(11, 30), true},
    {"T", "tarde", {"Martes", "Jueves"}, QTime(17, 30), QTime(19, 0), false},
}};

// Written with a decimal point for Currency::Parse; School charges it at a VAT rate of 21.
const char* const kMaterialPrice = "12.40";

// Inserts one row and returns the new key that CreaRegistreAmbID gives back, as an int.
int Insert(TDataBaseZUL& db, const char* table, const char* key, const QStringList& fields,
           const QVariantList& values) {
  return CreaRegistreAmbID(db, QString::fromLatin1(table), QString::fromLatin1(key), fields, values).toInt();
}

// Returns the key of the first row, or 0 when the query returns none; the callers' ORDER BY makes
// that the lowest key.
int FirstKey(TDataBaseZUL& db, const QString& sql) {
  auto rows = db.GetTSQLDataSet(sql);
  rows->Open();
  return rows->IsEmpty() ? 0 : rows->Fields(0).AsInteger();
}

// Wraps a Currency so it can go into a row's QVariantList.
QVariant Money(const Currency& value) { return QVariant::fromValue(value); }

// A concept of a course or a group (the other 0), billed in the months given (0: September).
void Concept(TDataBaseZUL& db, const TDemoGroup& owner, const QString& text, const char* price,
             const char* vat, bool fee, const std::vector<int>& months) {
  // The price, one unit and the VAT rate are set before DesdePrecio runs; the row then stores all
  // six members that follow from it.
  ConceptAmounts a;
  a.p = Currency::Parse(QString::fromLatin1(price));
  a.u = Currency::Parse(QStringLiteral("1"));
  a.v = Currency::Parse(QString::fromLatin1(vat));
  a.DesdePrecio();
  QStringList fields = {QStringLiteral("IDCentroT14"),    QStringLiteral("IDCursoT14"),
                        QStringLiteral("IDGrupoT14"),     QStringLiteral("ConceptoT14"),
                        QStringLiteral("ImporteBaseT14"), QStringLiteral("UnidadesT14"),
                        QStringLiteral("TPCDtoT14"),      QStringLiteral("BaseImponibleT14"),
                        QStringLiteral("TPCIvaT14"),      QStringLiteral("ImporteIvaIncluidoT14"),
                        QStringLiteral("EsCuotaT14"),     QStringLiteral("ActivoT14")};
  // A missing course or group is stored as null, not as 0.
  QVariantList values = {owner.centre,
                         owner.course > 0 ? QVariant(owner.course) : QVariant(),
                         owner.group > 0 ? QVariant(owner.group) : QVariant(),
                         text,
                         Money(a.p),
                         Money(a.u),
                         Money(a.d),
                         Money(a.bi),
                         Money(a.v),
                         Money(a.t),
                         fee,
                         true};
  for (const int index : months) {
    // Month index 0 is September, since (8+0)%12+1 = 9; index 4 gives (8+4)%12+1 = 1, January.
    fields << ConceptText::MonthFlagField((8 + index) % 12 + 1);
    values << true;
  }
  CreaRegistre(db, QStringLiteral("T14ConceptosMatricula"), fields, values);
}

// The day wording follows morning, not the days array; the afternoon group, for example, gives
// "Martes y jueves de 17:30 a 19:00".
QString Timetable(const TGroupData& g) {
  const QString from = g.start.toString(QStringLiteral("HH:mm"));
  const QString to = g.end.toString(QStringLiteral("HH:mm"));
  return (g.morning ? QStringLiteral("Lunes y miércoles") : QStringLiteral("Martes y jueves")) +
         QStringLiteral(" de %1 a %2").arg(from, to);
}

// The group code is the course code plus the group letter, for example "ING-A2-M"; the function
// returns the new group key.
int Group(TDataBaseZUL& db, const TDemoGroup& owner, const QString& courseCode, const TGroupData& g,
          int teacher) {
  QStringList fields = {QStringLiteral("IDCentroT05"),     QStringLiteral("IDCursoT05"),
                        QStringLiteral("IDProfesorT05"),   QStringLiteral("CodigoT05"),
                        QStringLiteral("NombreT05"),       QStringLiteral("ActivoT05"),
                        QStringLiteral("DiasHorasTxtT05"), QStringLiteral("DescrHorarioT05")};
  QVariantList values = {owner.centre,
                         owner.course,
                         teacher,
                         courseCode + QLatin1Char('-') + QString::fromLatin1(g.code),
                         QStringLiteral("Grupo de ") + QString::fromUtf8(g.name),
                         true,
                         Timetable(g),
                         Timetable(g)};
  const QString part = g.morning ? QStringLiteral("M") : QStringLiteral("T");
  // Adds each day's start and end columns, for example LunesMHIT05 and LunesMHFT05, filled from
  // the group's times.
  for (const char* day : g.days) {
    fields << QString::fromLatin1(day) + part + QStringLiteral("HIT05")
           << QString::fromLatin1(day) + part + QStringLiteral("HFT05");
    values << DayDate::FromTime(g.start) << DayDate::FromTime(g.end);
  }
  return Insert(db, "T05Grupos", "IDGrupoT05", fields, values);
}

// Draws one person, so each teacher uses up the generator's next draws.
int Teacher(TDataBaseZUL& db, TDemoRandom& random, int centre) {
  const TDemoPerson p = DemoNames::Person(random);
  return Insert(db, "T04Profesores", "IDProfesorT04",
                {QStringLiteral("IDCentroT04"), QStringLiteral("ActivoT04"), QStringLiteral("NombreT04"),
                 QStringLiteral("ApellidosT04"), QStringLiteral("NIFT04")},
                {centre, true, p.nombre, p.apellidos, p.nif});
}

// Each student draws a name, a parent, an account, a signature second, a street, a phone and a
// mandate number, in that order; changing the order changes every seeded value after it.
int Student(TDataBaseZUL& db, TDemoRandom& random, const TDemoOptions& options, int centre,
            const TCentreData& place, int code, int method) {
  const TDemoPerson p = DemoNames::Person(random);
  const TDemoPerson parent = DemoNames::Person(random);
  const DemoNames::TDemoAccount account = DemoNames::Account(random);
  // The mandate is signed on 1 September of the course year at nine o'clock, with minute code % 60
  // and a random second; student 75, for example, gets 09:15.
  const TDateTime signature = DayDate::Encode(options.year, 9, 1, 9, code % 60, random.Below(60));
  // The parent is both the named parent and the account holder, written as surnames, then name.
  const QString holder = parent.apellidos + QStringLiteral(", ") + parent.nombre;
  return Insert(db, "T01Alumnos", "IDAlumnoT01",
                {QStringLiteral("IDCentroT01"),
                 QStringLiteral("CodigoT01"),
                 QStringLiteral("NombreT01"),
                 QStringLiteral("ApellidosT01"),
                 QStringLiteral("NombreCompletoT01"),
                 QStringLiteral("ActivoT01"),
                 QStringLiteral("DomicilioT01"),
                 QStringLiteral("CPPoblacionT01"),
                 QStringLiteral("PoblacionT01"),
                 QStringLiteral("ProvinciaT01"),
                 QStringLiteral("Telf1T01"),
                 QStringLiteral("NombrePadreT01"),
                 QStringLiteral("DNIPadreT01"),
                 QStringLiteral("IDFormaCobroT01"),
                 QStringLiteral("IBANT01"),
                 QStringLiteral("BICT01"),
                 QStringLiteral("CCCNombreTitularT01"),
                 QStringLiteral("NIFTitularCuentaT01"),
                 QStringLiteral("ReferenciaMandatoT01"),
                 QStringLiteral("FechaMandatoT01")},
                {centre,
                 code,
                 p.nombre,
                 p.apellidos,
                 p.apellidos + QStringLiteral(", ") + p.nombre,
                 true,
                 DemoNames::Street(random),
                 QString::fromLatin1(place.postcode),
                 QString::fromUtf8(place.town),
                 QString::fromUtf8(place.town),
                 QStringLiteral("6") + random.Digits(8),
                 holder,
                 parent.nif,
                 method,
                 account.iban,
                 account.bic,
                 holder,
                 parent.nif,
                 MandateData::ReferenciaMandato(signature, random.Below(1000)),
                 DayDate::ToDateTime(DayDate::DateOf(signature))});
}

}  // namespace

namespace DemoSteps {

// Index 0 is September of options.year; index 4 is January of the following year.
QDate Month(const TDemoOptions& options, int index) { return QDate(options.year, 9, 1).addMonths(index); }

// The lowest-keyed payment method without UsaNorma19T17 becomes cash and the lowest with it
// becomes direct debit; either is 0 when no such method exists.
TDemoPaymentMethods PaymentMethods(TDataBaseZUL& db, TDemoRandom& random) {
  TDemoPaymentMethods methods;
  methods.cash = FirstKey(db, QStringLiteral("SELECT IDFormaCobroT17 FROM T17FormasCobro WHERE NOT "
                                             "UsaNorma19T17 ORDER BY IDFormaCobroT17"));
  methods.directDebit = FirstKey(db, QStringLiteral("SELECT IDFormaCobroT17 FROM T17FormasCobro WHERE "
                                                    "UsaNorma19T17 ORDER BY IDFormaCobroT17"));
  // Only the direct-debit method gets the school's presenter name, account and a creditor
  // identifier built from suffix 000 and the drawn NIF.
  const DemoNames::TDemoAccount school = DemoNames::Account(random);
  const QString nif = QStringLiteral("B") + random.Digits(8);
  ModificaRegistres(db, QStringLiteral("T17FormasCobro"),
                    QStringLiteral("NombrePresentadorT17=%1, NIFPresentadorT17=%2, SufijoT17='000', "
                                   "IBANT17=%3, BICT17=%4, AcreedorIdentificadorT17=%5")
                        .arg(ValorSQL(db, QStringLiteral("Academia de Demostración S.L.")), ValorSQL(db, nif),
                             ValorSQL(db, school.iban), ValorSQL(db, school.bic),
                             ValorSQL(db, CalculaIdentificadorAcreedor(QStringLiteral("000"), nif))),
                    QStringLiteral("IDFormaCobroT17=") + QString::number(methods.directDebit));
  return methods;
}

// Returns the lowest series key, or 0 when there is no series.
int FirstSeries(TDataBaseZUL& db) {
  return FirstKey(db, QStringLiteral("SELECT IDSerieT18 FROM T18Series ORDER BY IDSerieT18"));
}

// Builds centres, teachers, courses, groups and their concepts first, then students and
// enrolments, and only then applies the concepts to each group.
TDemoSchoolRows School(TDataBaseZUL& db, TDemoRandom& random, const TDemoOptions& options,
                       const TDemoPaymentMethods& methods) {
  TDemoSchoolRows rows;
  std::vector<int> coursesOf;
  const QString schoolYear = QStringLiteral("%1/%2").arg(options.year).arg(options.year + 1);
  // groupsOf[c] holds centre c's groups, so a student only enrols in groups of their own centre.
  std::vector<std::vector<TDemoGroup>> groupsOf(kCentres.size());
  for (std::size_t c = 0; c < kCentres.size(); ++c) {
    const TCentreData& data = kCentres.at(c);
    const int centre = Insert(
        db, "T20Centros", "IDCentroT20",
        {QStringLiteral("CodigoCentroT20"), QStringLiteral("NombreCentroT20"), QStringLiteral("ActivoT20"),
         QStringLiteral("DireccionT20"), QStringLiteral("CPT20"), QStringLiteral("PoblacionT20"),
         QStringLiteral("ProvinciaT20")},
        {QString::fromLatin1(data.code), QString::fromUtf8(data.name), true, QString::fromUtf8(data.address),
         QString::fromLatin1(data.postcode), QString::fromUtf8(data.town), QString::fromUtf8(data.town)});
    rows.centres.push_back(centre);
    std::vector<int> teachers;
    // Three teachers per centre, handed to groups in turn by next % 3 across all of the centre's
    // courses.
    for (int t = 0; t < 3; ++t) teachers.push_back(Teacher(db, random, centre));
    int next = 0;
    for (const TCourseData& course : kCourses.at(c)) {
      TDemoGroup owner{centre, 0, 0};
      owner.course = Insert(
          db, "T03Cursos", "IDCursoT03",
          {QStringLiteral("IDCentroT03"), QStringLiteral("CodigoT03"), QStringLiteral("DescripcionT03"),
           QStringLiteral("ActivoT03"), QStringLiteral("InicioCursoT03"), QStringLiteral("FinCursoT03")},
          {centre, QString::fromLatin1(course.code), QString::fromUtf8(course.name), true,
           DayDate::ToDateTime(DayDate::Encode(options.year, 9, 15)),
           DayDate::ToDateTime(DayDate::Encode(options.year + 1, 6, 19))});
      std::vector<int> schoolMonths;
      // Months 0..9 run from September to June, the fee's ten billed months.
      for (int m = 0; m < 10; ++m) schoolMonths.push_back(m);
      Concept(db, owner, QStringLiteral("Mensualidad de [MES] de [AÑO]"), course.fee, "0", true,
              schoolMonths);
      for (const TGroupData& g : kGroups) {
        // The group keeps owner's course key for enrolments and inheritance, while the material
        // concept below is attached to the group alone.
        TDemoGroup group = owner;
        group.group = Group(db, owner, QString::fromLatin1(course.code), g,
                            teachers.at(static_cast<size_t>(next++ % 3)));
        // Material is billed once, in September (month 0).
        Concept(db, TDemoGroup{centre, 0, group.group}, QString::fromUtf8("Material didáctico"),
                kMaterialPrice, "21", false, {0});
        groupsOf.at(c).push_back(group);
        rows.groups.push_back(group);
      }
    }
  }
  int enrolments = 0;
  for (int i = 0; i < options.students; ++i) {
    // Students alternate between the centres: even i go to the first centre and odd i to the
    // second.
    const std::size_t c = static_cast<std::size_t>(i) % kCentres.size();
    // One student in six pays in cash at the desk.
    const bool cash = i % 6 == 5;
    const int student = Student(db, random, options, rows.centres.at(c), kCentres.at(c), i + 1,
                                cash ? methods.cash : methods.directDebit);
    // Only direct-debit students are listed, so that Billing sends their invoices to the bank.
    if (!cash) rows.directDebitStudents.push_back(student);
    const std::vector<TDemoGroup>& groups = groupsOf.at(c);
    std::vector<TDemoGroup> chosen = {
        groups.at(static_cast<size_t>(random.Below(static_cast<int>(groups.size()))))};
    // One in five takes a second course.
    if (random.Below(5) == 0) {
      // The second group is drawn from all of the centre's groups; when its course matches the
      // first (including the same group), the student keeps a single enrolment.
      const TDemoGroup& other = groups.at(static_cast<size_t>(random.Below(static_cast<int>(groups.size()))));
      if (other.course != chosen.front().course) chosen.push_back(other);
    }
    for (const TDemoGroup& group : chosen) {
      // The counter runs across all students and is padded to four digits in the enrolment number;
      // 7, for example, becomes "0007".
      ++enrolments;
      CreaRegistre(
          db, QStringLiteral("T02Matriculas"),
          {QStringLiteral("IDCentroT02"), QStringLiteral("IDGrupoT02"), QStringLiteral("IDAlumnoT02"),
           QStringLiteral("NMatriculaT02"), QStringLiteral("ActivaT02"), QStringLiteral("FechaAltaT02"),
           QStringLiteral("CursoEscolarT02")},
          {group.centre, group.group, student,
           QStringLiteral("%1-%2").arg(options.year).arg(enrolments, 4, 10, QLatin1Char('0')), true,
           DayDate::ToDateTime(DayDate::Encode(options.year, 9, 1)), schoolYear});
    }
  }
  // Called only after every enrolment is written, once for each group, with its course.
  for (const TDemoGroup& group : rows.groups)
    ConceptInheritance::AplicaConceptos(db, group.course, group.group);
  return rows;
}

}  // namespace DemoSteps
