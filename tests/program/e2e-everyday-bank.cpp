// A bank-account simulation: accounts in a std::map owned by unique_ptr,
// a transaction log in a std::vector, transfers that may fail, interest
// applied with std::for_each and a lambda, statements sorted by balance.
// RUN: %e2e %s
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Simulates a small bank: a map keyed by owner name holds the accounts, and transfers look up both
// sides by name and may be refused. Virtual calls decide whether a withdrawal succeeds and how
// much interest is earned, so checking and savings accounts keep their own rules behind one
// pointer type. Transfer attempts are logged, refused ones included, and the failure count is read
// back from that log. Amounts are whole cents.
class Account {
public:
  Account(std::string owner, long cents) : owner_(std::move(owner)), balance_(cents) {}
  virtual ~Account() = default;
  const std::string &owner() const { return owner_; }
  long balance() const { return balance_; }
  virtual bool withdraw(long cents) {
    if (cents > balance_)
      return false;
    balance_ -= cents;
    return true;
  }
  void deposit(long cents) { balance_ += cents; }
  virtual long monthlyInterest() const { return balance_ / 100; }
  virtual const char *kind() const { return "checking"; }

protected:
  std::string owner_;
  long balance_ = 0;
};

class Savings : public Account {
public:
  using Account::Account;
  bool withdraw(long cents) override {
    // The count goes up before the base class checks the balance, so an attempt refused for lack
    // of funds still uses up one of the two.
    if (withdrawals_ >= 2)
      return false;
    ++withdrawals_;
    return Account::withdraw(cents);
  }
  long monthlyInterest() const override { return balance_ * 3 / 100; }
  const char *kind() const override { return "savings"; }

private:
  int withdrawals_ = 0;
};

struct Transaction {
  std::string from, to;
  long cents = 0;
  bool ok = false;
};

class Bank {
public:
  Account &open(const std::string &owner, long cents, bool savings = false) {
    std::unique_ptr<Account> account;
    if (savings)
      account = std::make_unique<Savings>(owner, cents);
    else
      account = std::make_unique<Account>(owner, cents);
    // Taken before the move empties the pointer. The reference stays valid because the map owns
    // the heap object, until the same owner is opened again, which destroys the old account.
    Account &ref = *account;
    accounts_[owner] = std::move(account);
    return ref;
  }
  bool transfer(const std::string &from, const std::string &to, long cents) {
    auto a = accounts_.find(from), b = accounts_.find(to);
    // Both lookups are tested before withdraw runs, so a missing recipient such as "dan" costs the
    // sender nothing.
    bool ok = a != accounts_.end() && b != accounts_.end() &&
              a->second->withdraw(cents);
    if (ok)
      b->second->deposit(cents);
    log_.push_back({from, to, cents, ok});
    return ok;
  }
  void applyInterest() {
    std::for_each(accounts_.begin(), accounts_.end(), [](auto &entry) {
      // Integer division drops fractions of a cent: 3700 in savings earns 3700 * 3 / 100 = 111.
      entry.second->deposit(entry.second->monthlyInterest());
    });
  }
  void statement() const {
    std::vector<const Account *> sorted;
    for (const auto &[name, account] : accounts_)
      sorted.push_back(account.get());
    std::sort(sorted.begin(), sorted.end(), [](const Account *x, const Account *y) {
      return x->balance() > y->balance();
    });
    for (const Account *account : sorted)
      std::printf("%-6s %-8s %ld\n", account->owner().c_str(), account->kind(),
                  account->balance());
  }
  int failures() const {
    return static_cast<int>(std::count_if(log_.begin(), log_.end(),
                                          [](const Transaction &t) { return !t.ok; }));
  }
  long total() const {
    long sum = 0;
    for (const auto &entry : accounts_)
      sum += entry.second->balance();
    return sum;
  }

private:
  std::map<std::string, std::unique_ptr<Account>> accounts_;
  std::vector<Transaction> log_;
};

int main() {
  Bank bank;
  bank.open("ann", 10000);
  bank.open("bob", 2500, true);
  Account &cy = bank.open("cy", 0);
  cy.deposit(700);
  bank.transfer("ann", "bob", 1500);
  bank.transfer("bob", "cy", 200);
  bank.transfer("bob", "ann", 100);
  bank.transfer("bob", "ann", 100); // third withdrawal from savings: refused
  bank.transfer("cy", "dan", 5);    // no such account
  bank.transfer("cy", "ann", 100000);
  bank.applyInterest();
  bank.statement();
  // Three transfers are refused. The balances of 8600, 3700 and 900 earn 86, 111 and 9, which
  // gives a total of 13406.
  std::printf("failures %d total %ld\n", bank.failures(), bank.total());
  return 0;
}
