/*
 * Runs lumatool. It passes the arguments after the program name to RunTool over UTF-8 standard
 * streams, then flushes output and error before returning the status.
 */
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "App/lumatool/ToolCommands.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  QTextStream err(stderr);
  QTextStream in(stdin);
  in.setEncoding(QStringConverter::Utf8);
  out.setEncoding(QStringConverter::Utf8);
  err.setEncoding(QStringConverter::Utf8);
  QStringList args = app.arguments();
  args.removeFirst();
  const int status = RunTool(args, in, out, err);
  out.flush();
  err.flush();
  return status;
}
