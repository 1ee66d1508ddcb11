/*
 * Builds a list of CheckLine entries, each Ok, Warning or Blocking with a subject and a detail,
 * saying what a shop database and a terminal folder still lack before selling. The detail of a
 * line that is not Ok often names the kv-admin command that supplies the piece. check_shop checks
 * the shop tables first and stops there if any are missing; otherwise it goes on to the manager,
 * payment forms, identity and fiscal settings. check_terminal opens the folder's data, adds the
 * terminal tables and all shop lines, and then checks the certificate, settings, technician,
 * printer and backup. The clock and the printer probe come from CheckContext, so both can be
 * replaced.
 */
#include "tools/kv-admin/admin/shop_check.h"

#include "core/cep.h"
#include "core/documents.h"
#include "core/inscricao_estadual.h"
#include "data/data_module.h"
#include "fiscal/pki/certificate.h"
#include "fiscal/sefaz/confnf.h"
#include "fiscal/sefaz/enderecos_ws.h"
#include "platform/cups_printer_list.h"
#include "platform/raw_printer.h"
#include "platform/system_raw_printer.h"
#include "platform/text_printer.h"
#include "tools/kv-admin/admin/backup.h"
#include "tools/kv-admin/admin/schema.h"
#include "tools/kv-admin/admin/shop_defaults.h"

#include <QDir>
#include <QFileInfo>

namespace kv::admin {

namespace {

using S = QString;
using State = CheckLine::State;

constexpr int kCertificateMarginDays = 30;

CheckLine ok(const QString& subject, const QString& detail = {})
{
    return {subject, State::Ok, detail};
}

CheckLine blocking(const QString& subject, const QString& whatToDo)
{
    return {subject, State::Blocking, whatToDo};
}

CheckLine warning(const QString& subject, const QString& whatToDo)
{
    return {subject, State::Warning, whatToDo};
}

CheckLine tables_line(data::Connection& db, data::Store store, const QString& subject, const QString& command)
{
    // Only the counts are compared; any shortfall blocks. For example, 40 expected and 37 present
    // gives "faltam 3 de 40 tabelas".
    const int expected = int(tables_of(store).size());
    const int present = int(existing_tables(db, store).size());
    if (present == expected)
        return ok(subject, S("%1 tabelas").arg(present));
    return blocking(subject, S("faltam %1 de %2 tabelas: %3").arg(expected - present).arg(expected).arg(command));
}

CheckLine manager_line(data::Connection& shop)
{
    // "gerente" is always a known role, so the optional returned here always holds a value.
    const QList<int> codes = *access_codes_of_role(S("gerente"));
    QStringList placeholders;
    QVariantList values;
    for (int code : codes) {
        placeholders << S("?");
        values << code;
    }
    // An operator qualifies with a non-empty password and with as many distinct granted codes
    // inside the manager set as the set has, so they hold every manager code. The set's size is
    // bound as the last '?'. min(nome) picks one qualifying name, and an empty result means no
    // operator qualifies.
    values << int(codes.size());
    const QVariant manager = shop.scalar(
        S("select min(f.nome) from funcion f where coalesce(f.senha,'')<>'' and (select count(distinct a.acesso) "
          "from acessos a where a.codigo=f.codigo and a.acesso in (%1))=?")
            .arg(placeholders.join(u',')),
        values);
    if (manager.toString().isEmpty())
        return blocking(S("Operador gerente"), S("nenhum operador com senha e todos os acessos: kv-admin operator add "
                                                 "--papel gerente"));
    return ok(S("Operador gerente"), manager.toString());
}

CheckLine forms_line(data::Connection& shop)
{
    const int forms = shop.scalar(S("select count(*) from formas")).toInt();
    const int cash = shop.scalar(S("select count(*) from formas where evento=0")).toInt();
    // The line blocks unless there is at least one form and at least one of them has evento 0.
    if (forms == 0 || cash == 0)
        return blocking(S("Formas de pagamento"), S("nenhuma forma em dinheiro (evento 0): kv-admin import-forms"));
    return ok(S("Formas de pagamento"), S("%1 forma(s)").arg(forms));
}

CheckLine identity_line(data::Connection& shop)
{
    const S subject = S("Identidade da loja");
    const auto sistema = shop.query_row(S("select * from sistema"));
    if (!sistema)
        return blocking(subject, S("tabela sistema vazia: kv-admin init-shop"));
    // Every column is trimmed, so a value made only of blanks counts as missing.
    const auto text = [&](const char* column) { return sistema->toString(S::fromLatin1(column)).trimmed(); };
    QStringList missing;
    if (!core::is_valid_cnpj(text("cnpj")))
        missing << S("CNPJ");
    for (const char* column : {"razao", "fantasia", "endereco", "bairro", "cidade"})
        if (text(column).isEmpty())
            missing << S::fromLatin1(column);
    if (!core::is_valid_inscricao_estadual(text("uf"), text("ie")))
        missing << S("UF/IE");
    if (!core::is_valid_cep(text("cep")))
        missing << S("CEP");
    // The town must match a cidades row by state and by name, both compared in upper case. Without
    // a match no municipality code is known, and this blocks like an invalid field.
    const QVariant town = shop.scalar(S("select id from cidades where uf=? and upper(cidade)=?"),
                                      {text("uf").toUpper(), text("cidade").toUpper()});
    if (data::variant_is_null(town))
        missing << S("código IBGE do município");
    // All problems are gathered into a single blocking line rather than one line each.
    if (!missing.isEmpty())
        return blocking(subject, S("falta ou é inválido: %1: kv-admin shop-identity").arg(missing.join(S(", "))));
    return ok(subject, S("%1, CNPJ %2").arg(text("fantasia"), text("cnpj")));
}

std::optional<data::Row> confignf_row(data::Connection& shop)
{
    return shop.query_row(S("select * from confignf"));
}

QList<CheckLine> fiscal_lines(data::Connection& shop)
{
    const auto confignf = confignf_row(shop);
    if (!confignf)
        return {blocking(S("Configuração fiscal"), S("tabela confignf vazia: kv-admin init-shop"))};
    QList<CheckLine> lines;
    // The CSC counts only when both the identifier and the token are non-blank.
    const bool csc = !confignf->toString(S("NFCE_id_token")).trimmed().isEmpty() &&
                     !confignf->toString(S("NFCE_token")).trimmed().isEmpty();
    lines << (csc ? ok(S("CSC"), S("identificador %1").arg(confignf->toString(S("NFCE_id_token")).trimmed()))
                  : blocking(S("CSC"), S("não gravado: kv-admin fiscal csc ID")));
    const QVariant series = confignf->value(S("NFCE_Serie"));
    lines << (data::variant_is_null(series) ? blocking(S("Série da NFC-e"), S("não definida: kv-admin fiscal series N"))
                                            : ok(S("Série da NFC-e"), series.toString()));
    // Any non-zero operacao means production. Homologation gives a warning, which blocks_selling
    // does not count.
    const bool production = confignf->toInt(S("operacao")) != 0;
    lines << (production ? ok(S("Ambiente"), S("produção"))
                         : warning(S("Ambiente"), S("homologação: as NFC-e não valem; kv-admin fiscal environment "
                                                    "producao quando a loja for vender de verdade")));
    const S uf = shop.scalar(S("select uf from sistema")).toString().trimmed().toUpper();
    const auto environment = production ? fiscal::TipoAmbiente::Producao : fiscal::TipoAmbiente::Homologacao;
    // The authorisation address is looked up for the shop's state in the chosen environment; an
    // empty URL blocks.
    if (fiscal::url_servico(uf, environment, fiscal::ServicoSefaz::Autorizacao).isEmpty())
        lines << blocking(S("Endereços da SEFAZ"), S("nenhum para a UF \"%1\": kv-admin shop-identity").arg(uf));
    else
        lines << ok(S("Endereços da SEFAZ"), S("%1 (%2)").arg(uf, fiscal::autorizador_nfce(uf)));
    return lines;
}

CheckLine certificate_line(const data::Row& path, const QDateTime& now)
{
    const S subject = S("Certificado digital");
    const S file = data::local_folder(path.toString(S("Pasta_arquivo_PFX")).trimmed());
    // A tipo_certificado of 0, an empty path, or a path that is not a regular file each block
    // before any attempt to load the file.
    if (path.toInt(S("tipo_certificado")) == 0 || file.isEmpty() || !QFileInfo(file).isFile())
        return blocking(subject, S("nenhum arquivo PFX: kv-admin fiscal certificate --dir PASTA_TERMINAL ARQUIVO.pfx"));
    try {
        const fiscal::ShopCertificate certificate =
            fiscal::load_pfx_file(file, path.toString(S("Senha_Certificado_PFX")));
        const S until = certificate.notAfter().toString(S("dd/MM/yyyy"));
        // Blocks once expiry falls within kCertificateMarginDays of now. For example, checked on
        // the 1st, a certificate valid until the 20th blocks.
        if (certificate.notAfter() < now.addDays(kCertificateMarginDays))
            return blocking(subject, S("vence em %1 (menos de %2 dias): renove-o e rode kv-admin fiscal certificate")
                                         .arg(until)
                                         .arg(kCertificateMarginDays));
        return ok(subject, S("%1, válido até %2").arg(certificate.commonName(), until));
    } catch (const fiscal::PkiError&) {
        return blocking(subject, S("o arquivo não abre com a senha guardada: kv-admin fiscal certificate"));
    }
}

CheckLine settings_line(data::Connection& local, data::Connection& shop, const data::Row& path)
{
    const S subject = S("Configuração do terminal");
    // The VENDA row must exist in configs. When path names a change form, it must also match a
    // payment form description, compared in upper case.
    if (!local.query_row(S("select senha from configs where programa='VENDA'")))
        return blocking(subject, S("falta a linha VENDA em configs: kv-admin init-terminal"));
    const S change = path.toString(S("KV_formatroco")).trimmed();
    if (!change.isEmpty() &&
        shop.scalar(S("select count(*) from formas where upper(descricao)=?"), {change.toUpper()}).toInt() == 0)
        return blocking(subject, S("a forma do troco \"%1\" (path.KV_formatroco) não existe em formas").arg(change));
    return ok(subject);
}

CheckLine technician_line(const QString& terminalDir)
{
    const S subject = S("Responsável técnico");
    const S file = QDir(terminalDir).filePath(S("confnf.xml"));
    // The line is Ok only when confnf.xml exists, loads, and gives a non-blank technician CNPJ. A
    // missing file or a blank CNPJ falls through to the final blocking line, while any exception
    // during loading blocks with its own message.
    if (QFileInfo::exists(file)) {
        try {
            if (!fiscal::carregar_confnf(terminalDir).RespTecCNPJ.trimmed().isEmpty())
                return ok(subject);
        } catch (const std::exception& e) {
            return blocking(subject, S("confnf.xml ilegível: %1").arg(QString::fromStdString(e.what())));
        }
    }
    return blocking(subject, S("as NFC-e exigem o responsável técnico: kv-admin fiscal technician"));
}

CheckLine printer_line(const data::Row& path, const PrinterProbe& probe)
{
    const S subject = S("Impressora de cupom");
    const S printer = path.toString(S("KV_Nome_Impressora_80mm")).trimmed();
    // With no printer named the sale still goes on without a receipt, so this only warns; a named
    // printer that fails the probe blocks.
    if (printer.isEmpty())
        return warning(subject, S("nenhuma configurada (path.KV_Nome_Impressora_80mm): a venda não imprime cupom"));
    if (const S problem = probe(printer); !problem.isEmpty())
        return blocking(subject, S("%1: %2").arg(printer, problem));
    return ok(subject, printer);
}

CheckLine backup_line(const data::DataModule& data, const QDateTime& now)
{
    const S subject = S("Backup");
    // Backup age is checked only in local mode. A missing or old backup warns but never blocks.
    if (!data.local_mode())
        return warning(subject, S("dados no servidor: confira o pg_dump diário do servidor"));
    const std::optional<QDateTime> newest = last_backup(data.pasta_dados());
    if (!newest)
        return warning(subject, S("nenhum feito: kv-admin backup --dir %1 --to ARQUIVO, todo dia").arg(data.pasta_dados()));
    // For example, a last backup at 08:00 yesterday checked at 09:00 today gives 08:00 today <
    // 09:00, so a warning.
    if (newest->addDays(1) < now)
        return warning(subject, S("o último é de %1: kv-admin backup todo dia").arg(newest->toString(S("dd/MM/yyyy HH:mm"))));
    return ok(subject, newest->toString(S("dd/MM/yyyy HH:mm")));
}

} // namespace

bool blocks_selling(const QList<CheckLine>& lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const CheckLine& l) { return l.state == State::Blocking; });
}

QString probe_printer(const QString& printer)
{
    if (printer.startsWith(u'/')) {
        const QFileInfo device(printer);
        return device.exists() && device.isWritable() ? S() : S("dispositivo ausente ou sem permissão de escrita");
    }
    if (!printer.startsWith(S("socket://"), Qt::CaseInsensitive))
        return platform::CupsPrinterList().printers().contains(printer) ? S() : S("fila desconhecida do CUPS");
    try {
        // An empty job: the printer's port is opened and closed, nothing printed.
        platform::SystemRawPrinter().print({printer, S("kv-admin check"), {}});
        return {};
    } catch (const platform::PrintError& e) {
        // The print error's message becomes the line's detail.
        return e.message();
    }
}

QList<CheckLine> check_shop(data::Connection& shop)
{
    QList<CheckLine> lines;
    lines << tables_line(shop, data::Store::Shared, S("Tabelas da loja"), S("kv-admin init-shop"));
    // Without every shop table the later shop queries could fail, so the list ends at the tables
    // line.
    if (lines.back().state != State::Ok)
        return lines;
    lines << manager_line(shop) << forms_line(shop) << identity_line(shop) << fiscal_lines(shop);
    return lines;
}

QList<CheckLine> check_terminal(const QString& terminalDir, const CheckContext& context)
{
    // A folder without local.db gets a single blocking line, before any attempt to open its data.
    if (!QFileInfo::exists(QDir(terminalDir).filePath(S("local.db"))))
        return {blocking(S("Dados acessíveis"), S("%1 não é a pasta de um terminal: kv-admin init-terminal").arg(terminalDir))};
    std::unique_ptr<data::DataModule> data;
    try {
        data = std::make_unique<data::DataModule>(terminalDir);
    } catch (const data::DataModuleError& e) {
        // A failure to open the data also ends the list, with the error's message and, when
        // present, its detail.
        return {blocking(S("Dados acessíveis"), e.detail().isEmpty() ? e.message() : e.message() + S(": ") + e.detail())};
    }
    QList<CheckLine> lines{ok(S("Dados acessíveis"), data->local_mode() ? data->pasta_dados() : S("servidor PostgreSQL"))};
    lines << tables_line(data->local(), data::Store::Local, S("Tabelas do terminal"), S("kv-admin init-terminal"));
    lines << check_shop(data->shared());
    // Only the data-access and terminal-tables lines are tested here. Blocking shop lines do not
    // stop the terminal's own checks, so every missing piece is listed at once.
    if (blocks_selling(lines.mid(0, 2)))
        return lines;
    // Every remaining terminal check except settings' VENDA row reads this single path row, so an
    // empty table ends the list.
    const auto path = data->local().query_row(S("select * from path"));
    if (!path) {
        lines << blocking(S("Configuração do terminal"), S("tabela path vazia: kv-admin init-terminal"));
        return lines;
    }
    lines << certificate_line(*path, context.now) << settings_line(data->local(), data->shared(), *path)
          << technician_line(terminalDir) << printer_line(*path, context.printer) << backup_line(*data, context.now);
    return lines;
}

} // namespace kv::admin
