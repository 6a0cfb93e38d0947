// The pluggable services: what Set gives back, and what a scope puts back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/Dialogs.h"
#include "platform/core/Seam.h"

namespace {

using Service = std::function<int()>;

// Set returns the previous value, an empty function when nothing was plugged. Scoped puts back the
// value from its construction even after a Set inside it, so 3 is dropped and 1 returns.
TEST(SeamTest, SetGivesBackThePreviousValueAndAScopePutsItBackWhateverHappenedInside) {
  Seam<Service> seam;
  EXPECT_FALSE(seam.IsSet());
  EXPECT_FALSE(seam.Set([] { return 1; }));  // nothing was plugged
  {
    const Seam<Service>::Scoped outer(seam, [] { return 2; });
    EXPECT_EQ(seam.Get()(), 2);
    {
      const Seam<Service>::Scoped inner(seam, {});  // unplugged for a while
      EXPECT_FALSE(seam.IsSet());
    }
    EXPECT_EQ(seam.Get()(), 2);
    // A plain Set inside a scope does not outlive it.
    const Service replaced = seam.Set([] { return 3; });
    EXPECT_EQ(replaced(), 2);
  }
  ASSERT_TRUE(seam.IsSet());
  EXPECT_EQ(seam.Get()(), 1);
  // Plugging an empty function unplugs the seam and hands back the 1 function.
  EXPECT_EQ(seam.Set({})(), 1);
  EXPECT_FALSE(seam.IsSet());
}

// A seam that owns what is plugged: the previous object itself comes back.
TEST(SeamTest, AnOwningSeamHandsBackThePreviousObject) {
  // The address check shows that the scope restores the very object that was plugged before, and
  // Set(nullptr) gives that same object back to the caller.
  Seam<std::unique_ptr<int>> seam;
  auto first = std::make_unique<int>(1);
  const int* address = first.get();
  seam.Set(std::move(first));
  {
    const Seam<std::unique_ptr<int>>::Scoped scoped(seam, std::make_unique<int>(2));
    EXPECT_EQ(*seam.Get(), 2);
  }
  EXPECT_EQ(seam.Get().get(), address);
  const std::unique_ptr<int> back = seam.Set(nullptr);
  EXPECT_EQ(back.get(), address);
}

// Returns dbCancel, which is neither of the offered buttons, so a result of dbCancel proves the
// plugged dialogs answered rather than the default path. asked counts the calls.
class CountingDialogs : public TDialogs {
public:
  TDialogButton Ask(const QString&, const QString&, TDialogIcon, int, TDialogButton) override {
    ++asked;
    return dbCancel;
  }
  void Notify(const QString&, const QString&, TDialogIcon) override {}
  void Error(const QString&, const QString&) override {}
  QString PickOpenFile(const QString&, const QString&, const QString&) override { return {}; }
  QString PickSaveFile(const QString&, const QString&, const QString&) override { return {}; }
  bool InputText(const QString&, const QString&, QString&) override { return false; }
  int asked = 0;
};

TEST(SeamTest, WithoutPluggedDialogsQuestionsTakeTheirDefaultButton) {
  // Whatever was plugged is taken out and kept in before, then plugged back at the end. While
  // nothing is plugged, Ask returns the given default dbNo.
  std::unique_ptr<TDialogs> before = DialogsSeam().Set(nullptr);
  EXPECT_EQ(Dialogs::Ask(QStringLiteral("¿Seguir?"), TDialogIcon::Question, dbYes | dbNo, dbNo), dbNo);
  // The raw pointer is kept only for checks inside the scope, which hands ownership to the seam.
  auto* counting = new CountingDialogs;
  {
    const Seam<std::unique_ptr<TDialogs>>::Scoped plugged(DialogsSeam(), std::unique_ptr<TDialogs>(counting));
    EXPECT_EQ(&Dialogs::Current(), counting);
    EXPECT_EQ(Dialogs::Ask(QStringLiteral("¿Seguir?"), TDialogIcon::Question, dbYes | dbNo, dbNo), dbCancel);
    EXPECT_EQ(counting->asked, 1);
  }
  EXPECT_FALSE(DialogsSeam().IsSet());
  // Unplugged again after the scope, AskYesNo with default dbYes returns true.
  EXPECT_TRUE(Dialogs::AskYesNo(QStringLiteral("¿Seguir?"), TDialogIcon::Question, dbYes));
  DialogsSeam().Set(std::move(before));
}

}  // namespace
