// The school processes' windows: the settlement generator in the monthly option with
// two months checked, and the duplication of a course and of a group.
#include "domain/registration/SchoolProcessCores.h"
#include "platform/zul/DefaultDataBase.h"
#include "platform/zul/TDataBaseZUL.h"
#include "tools/windows/lumashots/ShotRegistry.h"
#include "ui/duplication/TFRMDuplicar.h"
#include "ui/settlements/TFRMGenerarLiquidaciones.h"

namespace {

// Makes the sample database the default. Each shot calls it first, because these windows are built
// without a database argument.
void School() { DefaultDataBase::Set(&ShotsDataBase()); }

QWidget* Liquidaciones(std::unique_ptr<QWidget>& keep) {
  School();
  TProcessLaunch launch;
  launch.procedure = SchoolProcesses::kGenerarLiquidaciones;
  launch.caption = QStringLiteral("Generador de liquidaciones");
  auto window = std::make_unique<TFRMGenerarLiquidaciones>(launch);
  TSettlementForm& form = window->Form();
  // The form is set to 15 March 2014, monthly, with a description, and indices 1 and 2 are
  // checked. ShowState is called only after all of these are set.
  form.SetDate(DayDate::Encode(2014, 3, 15));
  form.SetMonthly(true);
  form.SetDescription(QStringLiteral("Colaboración primer trimestre"));
  form.SetChecked(1, true);
  form.SetChecked(2, true);
  window->ShowState();
  keep = std::move(window);
  return keep.get();
}

// Both duplication shots share this function and differ only in the procedure and the name of the
// argument. The argument is always given the value 1.
QWidget* Duplicar(QLatin1StringView procedure, const QString& argument, std::unique_ptr<QWidget>& keep) {
  School();
  TProcessLaunch launch;
  launch.procedure = procedure;
  launch.caption = QStringLiteral("Duplicar");
  launch.arguments = {{argument, 1}};
  keep = std::make_unique<TFRMDuplicar>(launch);
  return keep.get();
}

const ShotRegistration kSchoolProcessShots{
    {"TFRMGenerarLiquidaciones.png", Liquidaciones},
    {"TFRMDuplicarCurso.png",
     [](std::unique_ptr<QWidget>& keep) {
       // The course shot pairs kDuplicarCurso with kCourseArgument.
       return Duplicar(SchoolProcesses::kDuplicarCurso, SchoolProcesses::kCourseArgument, keep);
     }},
    {"TFRMDuplicarGrupo.png",
     [](std::unique_ptr<QWidget>& keep) {
       // The group shot pairs kDuplicarGrupo with kGroupArgument.
       return Duplicar(SchoolProcesses::kDuplicarGrupo, SchoolProcesses::kGroupArgument, keep);
     }},
};

}  // namespace
