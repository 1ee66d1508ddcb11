/*
 * Sets up one counter: shared operator tables, a fresh local.db with the sale tables, then the
 * operators and a password-asking session on them.
 */
#include "support/terminal_test.h"

namespace kv::test {

void TerminalTest::SetUp()
{
    ShopTablesTest::SetUp();
    create_shop_tables({"funcion", "acessos"});
    data::SqliteOptions options;
    options.mustExist = false;
    local_.emplace(data::Connection::open_sqlite(dir().filePath("local.db"), options));
    create_tables(*local_, {"venda", "venda1", "venda2", "path"});
    operators_.emplace(db(), alerts);
    operador_.emplace(operators_->session(true));
}

void TerminalTest::reopen_local()
{
    // The old connection is dropped first, so local.db is closed before it is opened again.
    local_.reset();
    local_.emplace(data::Connection::open_sqlite(dir().filePath("local.db")));
}

bool TerminalTest::login(const QString& codenome, const QString& senha)
{
    operators_->prompt.digita(codenome, senha);
    return operador_->entrar();
}

} // namespace kv::test
