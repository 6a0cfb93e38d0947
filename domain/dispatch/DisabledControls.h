#pragma once
// Holds a dataset's controls (no data-change events) for a scope; when the last
// hold ends the dataset tells its controls the record changed as a whole. A rule
// raising then goes to the caller, unless the scope is already left by an error,
// which stays the one reported.

#include <exception>

#include "platform/zul/TSQLDataSet.h"

class TDisabledControls {
public:
  explicit TDisabledControls(TSQLDataSet& dataSet)
      : m_dataSet(dataSet), m_uncaught(std::uncaught_exceptions()) {
    m_dataSet.DisableControls();
  }
  ~TDisabledControls() noexcept(false) {
    if (std::uncaught_exceptions() == m_uncaught) {
      m_dataSet.EnableControls();
      return;
    }
    try {
      m_dataSet.EnableControls();
    } catch (...) {
    }
  }
  TDisabledControls(const TDisabledControls&) = delete;
  TDisabledControls& operator=(const TDisabledControls&) = delete;

private:
  TSQLDataSet& m_dataSet;
  int m_uncaught;
};
