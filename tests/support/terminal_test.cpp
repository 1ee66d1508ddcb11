#include "support/terminal_test.h"

namespace kv::test {

void TerminalTest::SetUp()
{
    ShopTablesTest::SetUp();
    createShopTables({"funcion", "acessos"});
    data::SqliteOptions options;
    options.mustExist = false;
    local_.emplace(data::Connection::openSqlite(dir().filePath("local.db"), options));
    createTables(*local_, {"venda", "venda1", "venda2", "path"});
    operators_.emplace(db(), alerts);
    operador_.emplace(operators_->session(true));
}

void TerminalTest::reopenLocal()
{
    local_.reset();
    local_.emplace(data::Connection::openSqlite(dir().filePath("local.db")));
}

bool TerminalTest::login(const QString& codenome, const QString& senha)
{
    operators_->prompt.digita(codenome, senha);
    return operador_->entrar();
}

} // namespace kv::test
