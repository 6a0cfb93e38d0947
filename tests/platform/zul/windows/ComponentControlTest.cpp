// Controls of classes the program registers: the class registry by kind and name, and
// the form view drawing a registered class with its properties and the data source of
// its dataset, or a placeholder that says why when the class cannot give a control.
#include <QLabel>
#include <QSpinBox>

#include "platform/core/Exceptions.h"
#include "platform/zul/TDataSource.h"
#include "platform/zul/TZULAppFile.h"
#include "platform/zul/TZULClassRegistry.h"
#include "tests/platform/zul/windows/FormViewFixture.h"

namespace {

// qobject_cast gives nullptr for a parent that is not a widget, and for a null parent the spin box
// has no parent.
QObject* MakeSpinBox(TZULControl&, QObject* parent) { return new QSpinBox(qobject_cast<QWidget*>(parent)); }

TEST(ClassRegistryTest, ClassesAreFoundByKindAndNameUntilRemoved) {
  RegistraClasse(kZULClassControl, QStringLiteral("TMiControl"), &MakeSpinBox);
  // Lookups ignore the case of the name, but each kind has its own names.
  EXPECT_TRUE(RegisteredClass(kZULClassControl, QStringLiteral("tmicontrol")));
  EXPECT_FALSE(RegisteredClass(kZULClassControl + 1, QStringLiteral("TMiControl")));
  // Registering the name again replaces its factory.
  RegistraClasse(kZULClassControl, QStringLiteral("TMICONTROL"),
                 [](TZULControl&, QObject* parent) { return new QObject(parent); });
  TZULControl control(TZULControlKind::Component, QStringLiteral("c"));
  std::unique_ptr<QObject> made(
      CreateClass(kZULClassControl, QStringLiteral("TMiControl"), control, nullptr));
  ASSERT_NE(made, nullptr);
  // The second registration replaced the factory, so a plain QObject comes back instead of a spin
  // box.
  EXPECT_EQ(qobject_cast<QSpinBox*>(made.get()), nullptr);
  EXPECT_TRUE(UnregisterClass(kZULClassControl, QStringLiteral("TMiControl")));
  // Unregistering reports whether the name was there: true the first time, false afterwards.
  EXPECT_FALSE(UnregisterClass(kZULClassControl, QStringLiteral("TMiControl")));
  EXPECT_EQ(CreateClass(kZULClassControl, QStringLiteral("TMiControl"), control, nullptr), nullptr);
}

class ComponentControlTest : public FormViewFixture {
protected:
  // A form whose record holds one control of `className` with a property "maximum".
  QWidget* Drawn(const QString& className) {
    Build(QStringLiteral("SELECT * FROM T01Alumnos"), [&](TZULForm& f) {
      // Adds the query's data source as a component, which ControlDataSource then finds for the
      // control.
      f.AddComponent(TZULAppFile::DataSourceComponent, f.Query()->DataSource());
      TZULControl* c = f.AddControl(TZULControlKind::Component, QStringLiteral("ZULcmpNota"));
      c->SetClassName(className);
      // The property maximum is set on the created object, which gives the spin box a maximum of
      // 7.
      c->SetProperties({{QStringLiteral("maximum"), 7}});
    });
    return view->ControlWidget(QStringLiteral("ZULcmpNota"));
  }
};

TEST_F(ComponentControlTest, ARegisteredClassDrawsTheControlWithItsProperties) {
  TDataSource* seen = nullptr;
  RegistraClasse(kZULClassControl, QStringLiteral("TMiControl"), [&](TZULControl& control, QObject* parent) {
    seen = ControlDataSource(control);
    return MakeSpinBox(control, parent);
  });
  auto* spin = qobject_cast<QSpinBox*>(Drawn(QStringLiteral("tmicontrol")));
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->maximum(), 7);
  EXPECT_EQ(seen, form->Query()->DataSource());
  // The registry is shared, so the class is removed before the next test.
  UnregisterClass(kZULClassControl, QStringLiteral("TMiControl"));
}

TEST_F(ComponentControlTest, AClassThatGivesNoControlLeavesAPlaceholderThatSaysWhy) {
  struct Case {
    const char* className;
    TZULClassFactory factory;
    const char* text;
  };
  // Three ways to get no control: no factory registered, a factory that returns a non-widget
  // object, and a factory that throws. Each one leaves a placeholder whose label gives its own
  // reason.
  const Case cases[] = {
      {"TNoRegistrada", {}, "La clase de control «TNoRegistrada» no está registrada"},
      {"TSinVentana", [](TZULControl&, QObject* parent) { return new QObject(parent); },
       "La clase «TSinVentana» no es un control"},
      {"TFallida",
       [](TZULControl&, QObject*) -> QObject* { throw Exception(QStringLiteral("sin base de datos")); },
       "No se pudo crear el control «ZULcmpNota» de la clase «TFallida»: sin base de datos"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    // An empty factory leaves the name unregistered.
    if (c.factory) RegistraClasse(kZULClassControl, QLatin1String(c.className), c.factory);
    QWidget* placeholder = Drawn(QLatin1String(c.className));
    ASSERT_NE(placeholder, nullptr);
    auto* label = placeholder->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString::fromUtf8(c.text));
    // The next Build replaces the form, so the view that draws it goes first.
    view.reset();
    UnregisterClass(kZULClassControl, QLatin1String(c.className));
  }
}

}  // namespace
