#pragma once

#include "data/connection.h"

namespace kv::data {

// A transaction that rolls back unless commit() was reached, so an error or
// an early return never leaves half an operation behind.
class Transaction {
public:
    enum class Mode {
        Deferred,
        // SQLite: take the write lock at BEGIN. A transaction that reads
        // first and writes later could otherwise fail at its first write
        // without waiting, once another connection has written meanwhile.
        Immediate,
    };

    explicit Transaction(Connection& connection, Mode mode = Mode::Deferred);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void commit();
    // Ends the transaction now, undoing its work.
    void rollback();

private:
    Connection& connection_;
    bool open_ = false;
};

} // namespace kv::data
