#pragma once
// The objects a registered procedure is called with: the calling form, its query,
// and the grid and dataset of the button pressed. The framework hands them over in
// its parameters ("PRMIP_ZULFORM", "PRMIP_TQUERYSQL", "PRMIP_DBGRID",
// "PRMIP_DATASET"); procedures, process windows and lumatool read and write them
// through this one struct.

class QObject;
class TDBGrid;
class TQuerySQL;
class TSQLDataSet;
class TZULForm;

struct TProcedureContext {
  TZULForm* form = nullptr;
  TQuerySQL* query = nullptr;
  TDBGrid* grid = nullptr;
  TSQLDataSet* dataSet = nullptr;

  // What the framework's parameters hold now. "PRMIP_DATASET" may hold a dataset or
  // anything that stands for one (a query, a data source, a grid).
  static TProcedureContext Calling();
  // Puts the four objects into the framework's parameters, as a button does before
  // its procedure runs (nullptr clears one).
  void Publish() const;

  // The calling query's dataset; nullptr without a query.
  TSQLDataSet* QueryDataSet() const;
  // The record a procedure works on: the calling query's dataset, else the button's.
  TSQLDataSet* Record() const;

  // The dataset an object stands for: a dataset itself, or the dataset of a query,
  // data source or grid; nullptr otherwise.
  static TSQLDataSet* DataSetOf(QObject* object);
};
