#pragma once
// One verb of lumatool: its name, its usage lines, its help and the function that
// runs it. Each command file defines the entries of its verbs; ToolCommands.cpp lists
// them in one table, whose order is the order of the usage.

#include <QStringList>
#include <QTextStream>
#include <optional>
#include <type_traits>

// Runs a command line whose first argument is the verb: its status, or nullopt when
// the line is none of the verb's forms (a usage error). `in` is the standard input.
using TToolRun = std::optional<int> (*)(const QStringList& args, QTextStream& in, QTextStream& out,
                                        QTextStream& err);

struct TToolCommand {
  const char* name;   // the first argument, "sepa"
  const char* usage;  // its lines of the usage, "  lumatool sepa ...\n" each
  const char* help;   // what it does, what it prints and what it refuses; '\n' between paragraphs
  TToolRun run;
};

// The runner of a command function that takes the arguments and the output, or the
// arguments, the output and the error output.
template <auto command>
std::optional<int> ToolRun(const QStringList& args, QTextStream&, QTextStream& out,
                           [[maybe_unused]] QTextStream& err) {
  if constexpr (std::is_invocable_v<decltype(command), const QStringList&, QTextStream&>) {
    return command(args, out);
  } else {
    return command(args, out, err);
  }
}
