/*
 * Holds the process-wide rule tables that EventDispatch reads: one table per dataset event and one
 * per form event, indexed by the enum value, one table for data changes, and the single new-record
 * check and grid-setup hooks. A named rule replaces the earlier rule of that name under the same
 * identifier, while an unnamed rule always appends. Readers get copies of the rules. Clear and the
 * process-slot reset both restore empty tables.
 */
#include "domain/dispatch/EventRules.h"

#include <algorithm>
#include <array>
#include <map>

#include "platform/core/ProcessSlots.h"

namespace {

// The rows of one kind of event: per identifier, the rules in registration order.
template <typename Rule>
class TRuleTable {
public:
  void Add(int id, const QString& name, Rule rule) {
    std::vector<Row>& rows = m_rows[id];
    // Unnamed rules are never matched, so registering the same unnamed rule twice makes it run
    // twice.
    if (!name.isEmpty()) {
      const auto same =
          std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.name == name; });
      if (same != rows.end()) {
        // The replaced rule keeps its place in the order. For example, with rules A, B and C,
        // registering B again runs A, the new B, then C.
        same->rule = std::move(rule);
        return;
      }
    }
    rows.push_back(Row{name, std::move(rule)});
  }

  void Remove(int id) { m_rows.erase(id); }

  void Remove(int id, const QString& name) {
    const auto it = m_rows.find(id);
    if (it == m_rows.end()) return;
    std::erase_if(it->second, [&](const Row& row) { return row.name == name; });
    // Removing the last row drops the identifier's entry, so the map never keeps an empty vector.
    if (it->second.empty()) m_rows.erase(it);
  }

  std::vector<Rule> Rules(int id) const {
    std::vector<Rule> rules;
    const auto it = m_rows.find(id);
    if (it == m_rows.end()) return rules;
    for (const Row& row : it->second) {
      // Empty functions are skipped here, so dispatch never calls an unset rule.
      if (row.rule) rules.push_back(row.rule);
    }
    return rules;
  }

private:
  struct Row {
    QString name;  // empty: unnamed
    Rule rule;
  };
  std::map<int, std::vector<Row>> m_rows;
};

// The array sizes rely on StateChange and Destroy being the last enum values. Table uses at(), so
// an event beyond them throws std::out_of_range.
constexpr std::size_t kDataSetEvents = static_cast<std::size_t>(TDataSetEvent::StateChange) + 1;
constexpr std::size_t kFormEvents = static_cast<std::size_t>(TFormEvent::Destroy) + 1;

struct Tables {
  std::array<TRuleTable<TDataSetRule>, kDataSetEvents> dataSet;
  TRuleTable<TDataChangeRule> dataChange;
  std::array<TRuleTable<TFormRule>, kFormEvents> form;
  TNewRecordCheck newRecordCheck;
  TFormRule gridSetup;
};

Tables& State() {
  static Tables tables;
  static const ProcessSlots::Registration slot{
      {"EventRules", ProcessSlots::TKind::State, [] { tables = Tables(); }, {}}};
  return tables;
}

TRuleTable<TDataSetRule>& Table(TDataSetEvent event) {
  return State().dataSet.at(static_cast<std::size_t>(event));
}

TRuleTable<TFormRule>& Table(TFormEvent event) { return State().form.at(static_cast<std::size_t>(event)); }

}  // namespace

namespace EventRules {

void Register(TDataSetEvent event, int id, TDataSetRule rule) {
  Register(event, id, QString(), std::move(rule));
}

void Register(TDataSetEvent event, int id, const QString& name, TDataSetRule rule) {
  Table(event).Add(id, name, std::move(rule));
}

// The rule is copied into the table of each identifier under the same name, so a later
// registration of that name for one identifier replaces only that identifier's copy.
void Register(TDataSetEvent event, std::initializer_list<int> ids, const TDataSetRule& rule) {
  Register(event, ids, QString(), rule);
}

void Register(TDataSetEvent event, std::initializer_list<int> ids, const QString& name,
              const TDataSetRule& rule) {
  for (int id : ids) Register(event, id, name, rule);
}

void RegisterDataChange(int id, TDataChangeRule rule) { RegisterDataChange(id, QString(), std::move(rule)); }

void RegisterDataChange(int id, const QString& name, TDataChangeRule rule) {
  State().dataChange.Add(id, name, std::move(rule));
}

// Data-change rules registered for a list of identifiers are always unnamed.
void RegisterDataChange(std::initializer_list<int> ids, const TDataChangeRule& rule) {
  for (int id : ids) RegisterDataChange(id, rule);
}

void Register(TFormEvent event, int id, TFormRule rule) { Register(event, id, QString(), std::move(rule)); }

void Register(TFormEvent event, int id, const QString& name, TFormRule rule) {
  Table(event).Add(id, name, std::move(rule));
}

void Unregister(TDataSetEvent event, int id) { Table(event).Remove(id); }

void Unregister(TDataSetEvent event, int id, const QString& name) { Table(event).Remove(id, name); }

void UnregisterDataChange(int id) { State().dataChange.Remove(id); }

void Unregister(TFormEvent event, int id) { Table(event).Remove(id); }

std::vector<TDataSetRule> Rules(TDataSetEvent event, int id) { return Table(event).Rules(id); }

std::vector<TDataChangeRule> DataChangeRules(int id) { return State().dataChange.Rules(id); }

std::vector<TFormRule> Rules(TFormEvent event, int id) { return Table(event).Rules(id); }

void SetNewRecordCheck(TNewRecordCheck check) { State().newRecordCheck = std::move(check); }

const TNewRecordCheck& NewRecordCheck() { return State().newRecordCheck; }

void SetGridSetup(TFormRule setup) { State().gridSetup = std::move(setup); }

const TFormRule& GridSetup() { return State().gridSetup; }

// Clear also drops the new-record check and the grid setup.
void Clear() { State() = Tables(); }

}  // namespace EventRules
