#pragma once
// Closing cases on each engine over a shop and one terminal.

#include "tests/closing/loja_de_teste.h"

namespace kv::test {

class ClosingTest : public ShopTablesTest {
protected:
    void SetUp() override
    {
        ShopTablesTest::SetUp();
        loja_.emplace(db(), dir().path(), true);
    }

    Loja& loja() { return *loja_; }
    int count(const QString& sql) { return loja_->count(sql); }

    // The statements of a journal, in order.
    static QStringList journal(const QString& path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    std::optional<Loja> loja_;
};

} // namespace kv::test
