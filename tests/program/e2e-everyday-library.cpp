// A lending library: books and members in vectors of structs with default
// member initialisers, loans linking them through shared_ptr and
// weak_ptr, searches with std::find_if, and due-date bookkeeping.
// RUN: %e2e %s
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// Tracks which member holds which book and when it is due. The library shares ownership of books
// and members; a member's loans own their books too, while a book refers back only weakly, which
// avoids an ownership cycle. lend and giveBack must update both sides of that link together. Days
// are plain integers supplied by the caller.
struct Member;

struct Book {
  std::string title;
  std::string author;
  int year = 0;
  // An expired pointer is what marks a book as available. due has meaning only while a borrower is
  // set and is -1 otherwise.
  std::weak_ptr<Member> borrower{};
  int due = -1;
};

struct Member {
  std::string name;
  std::vector<std::shared_ptr<Book>> loans;
  int fines = 0;
  int maxLoans = 2;
};

class Library {
public:
  void addBook(std::string title, std::string author, int year) {
    books_.push_back(std::make_shared<Book>(Book{std::move(title), std::move(author), year}));
  }
  // The caller and the library share one Member object, so loans and fines changed through either
  // pointer are seen by both.
  std::shared_ptr<Member> join(const std::string &name, int maxLoans = 2) {
    auto m = std::make_shared<Member>();
    m->name = name;
    m->maxLoans = maxLoans;
    members_.push_back(m);
    return m;
  }
  bool lend(const std::shared_ptr<Member> &m, const std::string &title, int today) {
    // Copies already on loan are passed over, so a second copy of the same title could still be
    // lent.
    auto it = std::find_if(books_.begin(), books_.end(), [&](const auto &b) {
      return b->title == title && b->borrower.expired();
    });
    // Fails for an unknown title, a title with no free copy, or a member at the limit, in each
    // case before anything has been changed.
    if (it == books_.end() || static_cast<int>(m->loans.size()) >= m->maxLoans)
      return false;
    (*it)->borrower = m;
    (*it)->due = today + 14;
    m->loans.push_back(*it);
    return true;
  }
  void giveBack(const std::shared_ptr<Member> &m, const std::string &title, int today) {
    auto &loans = m->loans;
    auto it = std::find_if(loans.begin(), loans.end(),
                           [&title](const std::shared_ptr<Book> &b) { return b->title == title; });
    if (it == loans.end())
      return;
    // The fine is one per day late and must be worked out before due is reset. Emma, lent on day
    // 1, is due on day 15, so returning it on day 20 adds 5.
    if (today > (*it)->due)
      m->fines += today - (*it)->due;
    (*it)->borrower.reset();
    (*it)->due = -1;
    // Erasing comes last because it invalidates the iterator used above. The book itself survives
    // through books_.
    loans.erase(it);
  }
  void status() const {
    for (const auto &b : books_) {
      // lock() gives null for an available book and otherwise keeps the member alive while the
      // line is printed.
      std::shared_ptr<Member> who = b->borrower.lock();
      std::printf("%-22s %-10s %d %s", b->title.c_str(), b->author.c_str(), b->year,
                  who ? who->name.c_str() : "-");
      if (who)
        std::printf(" due %d", b->due);
      std::printf("\n");
    }
    for (const auto &m : members_)
      std::printf("%s: %zu loans, fines %d\n", m->name.c_str(), m->loans.size(), m->fines);
  }
  std::vector<std::string> byAuthor(const std::string &author) const {
    std::vector<std::string> titles;
    for (const auto &b : books_)
      if (b->author == author)
        titles.push_back(b->title);
    std::sort(titles.begin(), titles.end());
    return titles;
  }

private:
  std::vector<std::shared_ptr<Book>> books_;
  std::vector<std::shared_ptr<Member>> members_;
};

int main() {
  Library lib;
  lib.addBook("Emma", "Austen", 1815);
  lib.addBook("Persuasion", "Austen", 1817);
  lib.addBook("Middlemarch", "Eliot", 1871);
  lib.addBook("Pride and Prejudice", "Austen", 1813);
  auto ann = lib.join("ann");
  auto bob = lib.join("bob", 1);
  std::printf("%d", lib.lend(ann, "Emma", 1));
  std::printf("%d", lib.lend(bob, "Emma", 2));
  std::printf("%d", lib.lend(bob, "Middlemarch", 2));
  std::printf("%d", lib.lend(bob, "Persuasion", 3));
  std::printf("%d\n", lib.lend(ann, "Persuasion", 3));
  lib.giveBack(ann, "Emma", 20);
  // Emma is available again, but bob still holds Middlemarch, his one permitted loan, so this
  // prints 0.
  std::printf("%d\n", lib.lend(bob, "Emma", 21));
  lib.status();
  for (const std::string &t : lib.byAuthor("Austen"))
    std::printf("austen: %s\n", t.c_str());
  return 0;
}
