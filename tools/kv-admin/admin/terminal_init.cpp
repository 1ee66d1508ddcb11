#include "tools/kv-admin/admin/terminal_init.h"

#include "data/data_module.h"

#include "data/catalogue/catalogue.h"
#include "data/server_link.h"
#include "tools/kv-admin/admin/admin_error.h"
#include "tools/kv-admin/admin/created_paths.h"
#include "tools/kv-admin/admin/row_writer.h"
#include "tools/kv-admin/admin/schema.h"
#include "tools/kv-admin/admin/shop_init.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace kv::admin {

namespace {

// The certificate authority the terminal checks the server against, taken
// out of the options (it has a setting of its own) as an absolute path, as
// the terminal runs in its own folder. A verified link needs one: libpq's
// default file is in the home folder of whoever runs the terminal.
QString certificate_authority(data::PostgresParams& params)
{
    QString file;
    for (auto option = params.options.begin(); option != params.options.end();) {
        if (option->first == QLatin1String("sslrootcert")) {
            file = QFileInfo(option->second).absoluteFilePath();
            option = params.options.erase(option);
        } else {
            ++option;
        }
    }
    const auto mode = std::find_if(params.options.begin(), params.options.end(),
                                   [](const auto& option) { return option.first == QLatin1String("sslmode"); });
    const bool verifies = mode == params.options.end() || mode->second.startsWith(QLatin1String("verify-"));
    if (verifies && file.isEmpty())
        throw AdminError(QStringLiteral("O terminal confere o certificado do servidor: indique em --postgres "
                                        "sslrootcert=ARQUIVO, o certificado da autoridade que assinou o do "
                                        "servidor, ou escolha outro sslmode."));
    if (verifies && !QFileInfo(file).isFile())
        throw AdminError(QStringLiteral("O arquivo \"%1\" (sslrootcert) não existe.").arg(file));
    return file;
}

// The columns of `path` that point at the shop.
Fields path_pointing_at(const ShopLocation& shop)
{
    if (shop.data_dir) {
        const QString folder = QDir::cleanPath(QDir(*shop.data_dir).absolutePath());
        if (folder.size() > data::textWidth("path", "dados"))
            throw AdminError(QStringLiteral("O caminho da pasta de dados passa de %1 caracteres: \"%2\".")
                                 .arg(data::textWidth("path", "dados"))
                                 .arg(folder));
        return {{QStringLiteral("local"), true}, {QStringLiteral("dados"), folder}};
    }
    data::PostgresParams params = data::parse_conninfo(*shop.conninfo);
    static const QRegularExpression address(QStringLiteral("^[0-9.]+$|:"));
    const bool isAddress = address.match(params.host).hasMatch();
    const QString authority = certificate_authority(params);
    // The authority has its own setting: only the mode goes with the options.
    data::require_verified_server(params, QString());
    const Fields fields = {
        {QStringLiteral("local"), false},
        {QStringLiteral("ipserver"), isAddress ? params.host : QString()},
        {QStringLiteral("hostserver"), params.host},
        {QStringLiteral("portabanco"), QString::number(params.port)},
        {QStringLiteral("user"), params.user},
        {QStringLiteral("pw"), params.password},
        {QStringLiteral("banco"), params.database},
        {QStringLiteral("KV_conexao_banco"), data::options_conninfo(params)},
        {QStringLiteral("KV_ArquivoCA_banco"), authority},
    };
    for (const auto& [column, value] : fields) {
        const int width = data::textWidth("path", column.toStdString());
        if (width > 0 && value.toString().size() > width)
            throw AdminError(QStringLiteral("O valor de \"%1\" passa de %2 caracteres.").arg(column).arg(width));
    }
    return fields;
}

void require_shop_in(const QString& data_dir)
{
    const QString file = shop_database_file(data_dir);
    if (!QFileInfo(file).isFile())
        throw AdminError(QStringLiteral("Não há dados de loja em \"%1\" (falta dados.db); crie-os com init-shop.")
                             .arg(data_dir));
    data::SqliteOptions options;
    options.mustExist = true;
    data::Connection connection = data::Connection::open_sqlite(file, options);
    if (!existing_tables(connection, data::Store::Shared).contains(QStringLiteral("sistema")))
        throw AdminError(QStringLiteral("\"%1\" não tem as tabelas da loja; crie-as com init-shop.").arg(file));
}

// The name the shop's cash form goes by when the shop names none.
const QString kFormaDinheiro = QStringLiteral("DINHEIRO");

// The change form of a new terminal: the shop's first cash form (action 0)
// when its data folder holds one. A server shop may be out of reach while
// its terminals are set up, so it gets the usual name.
QString forma_de_caixa(const ShopLocation& shop)
{
    if (!shop.data_dir)
        return kFormaDinheiro;
    data::Connection connection = open_shop_dir(*shop.data_dir);
    const QVariant forma = connection.scalar(
        QStringLiteral("select descricao from formas where evento=0 and descricao<>'' order by codigo"));
    return forma.toString().isEmpty() ? kFormaDinheiro : forma.toString();
}

// An empty file readable by its owner only, before any secret is written.
void create_private_file(const QString& file)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)
        || !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw AdminError(QStringLiteral("Não foi possível criar \"%1\": %2").arg(file, out.errorString()));
}

} // namespace

QString terminal_database_file(const QString& terminalDir)
{
    return QDir(terminalDir).absoluteFilePath(QStringLiteral("local.db"));
}

data::Connection open_terminal_dir(const QString& terminalDir)
{
    return data::open_terminal_database(terminal_database_file(terminalDir));
}

void init_terminal(const QString& terminalDir, const ShopLocation& shop, bool force, const Filler& fill)
{
    if (shop.data_dir.has_value() == shop.conninfo.has_value())
        throw AdminError(QStringLiteral("Indique a loja por --shop-dir ou por --postgres (um dos dois)."));
    Fields settings = path_pointing_at(shop);
    if (shop.data_dir)
        require_shop_in(*shop.data_dir);
    // Supplies enter the drawer under the change form: a terminal without
    // one records them under no form at all.
    settings.push_back({QStringLiteral("KV_formatroco"), forma_de_caixa(shop)});

    CreatedPaths created;
    created.make_folder(terminalDir);
    const QString file = terminal_database_file(terminalDir);
    if (QFileInfo::exists(file)) {
        if (!QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw AdminError(QStringLiteral("Não foi possível restringir as permissões de \"%1\".").arg(file));
    } else {
        created.will_create_file(file);
        create_private_file(file);
    }
    {
        data::Connection connection = open_terminal_dir(terminalDir);
        create_tables(connection, data::Store::Local, force,
                     [&](data::Connection& local) {
                         insertRow(local, QStringLiteral("path"), settings);
                         // Passwords are asked until the shop decides otherwise.
                         insertRow(local, QStringLiteral("configs"),
                                   {{QStringLiteral("programa"), QStringLiteral("VENDA")},
                                    {QStringLiteral("senha"), true}});
                         if (fill)
                             fill(local);
                     });
    }
    for (const QString& folder : {QStringLiteral("temp"), QStringLiteral("dez_log"), QStringLiteral("documentos")})
        created.make_folder(QDir(terminalDir).filePath(folder));
    created.keep();
}

} // namespace kv::admin
