/*
 * Gives form tests a fresh database file in a temporary directory with the table T01Alumnos. Build
 * then assembles a TZULForm over a query on that table, lets the test add its controls, opens the
 * query and shows a TZULFormView over it. The remaining helpers reach the form's dataset, a
 * control model or its widget, simulate keys as a person types them, and read back what a SQL
 * statement finds stored.
 */
#pragma once
// A students form model over a small database, drawn by the generic form view.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <memory>

#include "platform/zul/TDBGrid.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TProcedureZUL.h"
#include "platform/zul/TQuerySQL.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULApp.h"
#include "platform/zul/TZULForm.h"
#include "platform/zul/windows/TZULFormView.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestTable.h"

class FormViewFixture : public ::testing::Test {
protected:
  void SetUp() override {
    // dir is declared before db, so the directory outlives the database file it holds.
    db.Create(dir.File(QStringLiteral("empresa.mdb")));
    TestTable("T01Alumnos")
        .Key("IDAlumnoT01")
        .Integer("IDCentroT01")
        .Integer("CodigoT01")
        .Text("NombreT01", 50)
        .Memo("ComentariosT01")
        .Boolean("ActivoT01")
        .Date("FechaNacT01")
        .Money("SaldoT01")
        .Default("0")
        .Create(db);
  }

  // The form over the query, with the list grid and the given controls built by `add`.
  template <typename Add>
  void Build(const QString& sql, Add add) {
    form = std::make_unique<TZULForm>(11780, 3, QStringLiteral("ZULFormAlumnos"));
    form->SetCaption(QStringLiteral("Alumnos"));
    form->SetProcedures(&app.Procedures());
    auto* query = new TQuerySQL(&db, sql, 3, &app.Procedures(), form.get());
    // Naming the update table and its key field is what lets posts from the form write back to
    // T01Alumnos.
    query->DataSet()->SetUpdateTable(QStringLiteral("T01Alumnos"), QStringLiteral("IDAlumnoT01"));
    form->SetQuery(query);
    form->SetListGrid(new TDBGrid(query->DataSet(), form.get()));
    // Controls are added before the query opens and before the view is built, so the view draws
    // them bound to an open dataset.
    add(*form);
    query->Open();
    view = std::make_unique<TZULFormView>(form.get());
    view->resize(800, 600);
    view->show();
    QApplication::processEvents();
  }

  TSQLDataSet* ds() const { return form->DataSet(); }
  TZULControl* Control(const char* name) const { return form->FindControl(QLatin1String(name)); }
  template <typename T>
  T* W(const char* name) const {
    // nullptr when the form has no such control or its widget is not a T.
    return qobject_cast<T*>(view->ControlWidget(QLatin1String(name)));
  }

  // Keys as the person presses them.
  static void Key(QWidget* target, int key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
  }
  static void Type(QWidget* target, const QString& text) {
    // Sends every character as a key event carrying its text, so the widget reacts as it would to
    // typing, not to setText.
    for (QChar c : text) Key(target, Qt::Key_unknown, QString(c));
  }

  QString Stored(const QString& sql) {
    auto rows = db.GetTSQLDataSet(sql);
    rows->Open();
    return rows->IsEmpty() ? QStringLiteral("<none>") : rows->Fields(0).AsString();
  }

  TempDir dir;
  TDataBaseZUL db;
  TZULApp app;
  std::unique_ptr<TZULForm> form;
  std::unique_ptr<TZULFormView> view;  // destroyed before the form
};
