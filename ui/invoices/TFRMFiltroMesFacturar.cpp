/*
 * A dialog that picks the month and year to bill. The year is a spin box limited to 2000..2100,
 * and the months are twelve exclusive radio buttons whose ids are the month numbers. Choose builds
 * the window over the active window, runs it modally and reads both values back.
 */
#include "ui/invoices/TFRMFiltroMesFacturar.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDate>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "domain/invoices/MonthFilter.h"
#include "platform/zul/windows/ModalRunner.h"

TFRMFiltroMesFacturar::TFRMFiltroMesFacturar(QWidget* parent)
    : QDialog(parent), m_months(new QButtonGroup(this)), m_year(new QSpinBox(this)) {
  setObjectName(QStringLiteral("FRMFiltroMesFacturar"));
  setWindowTitle(QStringLiteral("Facturación"));
  auto* layout = new QVBoxLayout(this);

  auto* yearRow = new QHBoxLayout;
  auto* yearLabel = new QLabel(QStringLiteral("Año a Facturar:"), this);
  yearLabel->setObjectName(QStringLiteral("lblAnyo"));
  m_year->setObjectName(QStringLiteral("udAnyo"));
  // QSpinBox clamps to this range, so SetYear(1999) shows 2000.
  m_year->setRange(2000, 2100);
  m_year->setWrapping(false);
  m_year->findChild<QLineEdit*>()->setObjectName(QStringLiteral("ebAnyo"));
  // The text field is read-only, so the year changes only by stepping the spin box.
  m_year->findChild<QLineEdit*>()->setReadOnly(true);
  yearRow->addWidget(yearLabel);
  yearRow->addWidget(m_year);
  yearRow->addStretch();
  layout->addLayout(yearRow);

  auto* group = new QGroupBox(QStringLiteral(" Seleccione el Mes a Facturar: "), this);
  group->setObjectName(QStringLiteral("rgMes"));
  auto* grid = new QGridLayout(group);
  for (int month = 1; month <= 12; ++month) {
    auto* option = new QRadioButton(MonthFilter::MonthName(month), group);
    option->setObjectName(QStringLiteral("rbMes%1").arg(month));
    // The button id is the month number, so checkedId gives 1..12, or -1 when no month is checked.
    m_months->addButton(option, month);
    // Two columns: January to June, then July to December.
    grid->addWidget(option, (month - 1) % 6, (month - 1) / 6);
  }
  layout->addWidget(group);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* accept = buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
  accept->setObjectName(QStringLiteral("bbAceptar"));
  accept->setDefault(true);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole)
      ->setObjectName(QStringLiteral("bbCancelar"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  const QDate today = QDate::currentDate();
  SetYear(today.year());
  SetMonth(today.month());
}

int TFRMFiltroMesFacturar::Month() const { return m_months->checkedId(); }
int TFRMFiltroMesFacturar::Year() const { return m_year->value(); }

void TFRMFiltroMesFacturar::SetMonth(int month) {
  // A month outside 1..12 has no button and is ignored, keeping the earlier choice.
  if (QAbstractButton* option = m_months->button(month)) option->setChecked(true);
}

void TFRMFiltroMesFacturar::SetYear(int year) { m_year->setValue(year); }

// Writes month and year only when the window is accepted. It returns false on cancel, or when no
// month was checked, in which case month holds -1.
bool TFRMFiltroMesFacturar::Choose(int& month, int& year) {
  TFRMFiltroMesFacturar window(QApplication::activeWindow());
  if (RunModal(window) != QDialog::Accepted) return false;
  month = window.Month();
  year = window.Year();
  return month >= 1 && month <= 12;
}
