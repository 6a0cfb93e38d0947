// Values encoded beforehand and bound from any point of the list: texts in any script
// (a broken surrogate as toUtf8 gives it), numbers and nulls read back as they went
// in, what was dropped after a mark is gone, and too few values are refused.
#include "platform/core/Exceptions.h"
#include "platform/zul/TEncodedParams.h"
#include "platform/zul/TPreparedStatement.h"
#include "tests/platform/zul/ZulFixture.h"

namespace {

class EncodedParamsTest : public ZulFixture {};

TEST_F(EncodedParamsTest, ValuesReadBackAsTheyWentIn) {
  const QString broken = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b");
  TEncodedParams params;
  params.AddText(u"antes");
  params.AddText(u"Íñigo Peña");
  params.AddText(u"日本 🎓");
  params.AddText(broken);
  params.AddText(u"");
  params.AddInteger(-9007199254740993LL);
  params.AddDouble(45123.5);
  params.AddNull();
  const TEncodedParams::Mark mark = params.Here();
  params.AddText(u"descartado");
  params.AddInteger(7);
  params.Truncate(mark);
  ASSERT_EQ(params.Size(), 8);

  TPreparedStatement query(db,
                           SqliteStatement{QStringLiteral("SELECT ?, ?, ?, ?, ?, ?, ?"), QVariantList(7)});
  query.Rebind(params, 1);
  ASSERT_TRUE(query.Step());
  EXPECT_EQ(query.ColumnText(0), QStringLiteral("Íñigo Peña"));
  EXPECT_EQ(query.ColumnText(1), QStringLiteral("日本 🎓"));
  EXPECT_EQ(query.ColumnText(2), QString::fromUtf8(broken.toUtf8()));
  EXPECT_EQ(query.ColumnKind(3), TColumnKind::Text);
  EXPECT_EQ(query.ColumnInt64(4), -9007199254740993LL);
  EXPECT_EQ(query.ColumnKind(5), TColumnKind::Float);
  EXPECT_EQ(query.ColumnDouble(5), 45123.5);
  EXPECT_EQ(query.ColumnKind(6), TColumnKind::Null);

  // From the third value on there are only six.
  EXPECT_THROW(query.Rebind(params, 2), EDatabaseError);
}

}  // namespace
