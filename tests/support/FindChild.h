#pragma once
// The child of a window by object name, failing the test when there is none.

#include <gtest/gtest.h>

#include <QObject>

template <typename T>
T* Child(QObject& parent, const char* name) {
  T* child = parent.findChild<T*>(QLatin1String(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}
