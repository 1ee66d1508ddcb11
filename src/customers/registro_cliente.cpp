/*
 * Loads, looks up and saves rows of the `cliente` table for the register editor. Saving first
 * normalises the text, matches the city against the official list and fills in the registration
 * date. It then takes a new code when one is needed and writes inside an immediate transaction.
 * `colunas_gravadas` and `valores_gravados` are parallel lists whose orders must agree: the code
 * is added in front for an insert and at the end for an update. Empty optional codes, birth dates
 * and city codes are written as typed nulls.
 */
#include "customers/registro_cliente.h"

#include "core/check_digits.h"
#include "customers/cidades.h"
#include "customers/documentos_cliente.h"
#include "data/ledger/contadores.h"
#include "data/transaction.h"

#include <QStringList>
#include <QVariantList>

namespace kv::customers {

namespace {

// Pads, then keeps the rightmost digits: `ultimos_digitos(1234, 2)` gives "34", and
// `ultimos_digitos(7, 8)` gives "00000007".
QString ultimos_digitos(int numero, int digitos)
{
    return QString::number(numero).rightJustified(digitos, u'0').right(digitos);
}

QString maiusculas(const QString& texto, int tamanho)
{
    return texto.trimmed().toUpper().left(tamanho);
}

QString minusculas(const QString& texto, int tamanho)
{
    return texto.trimmed().toLower().left(tamanho);
}

QVariant ou_nulo(const std::optional<int>& valor)
{
    // A null variant of Int type, so the column gets null rather than 0.
    return valor ? QVariant(*valor) : QVariant(QMetaType(QMetaType::Int));
}

QVariant data_ou_nula(const QDate& data)
{
    return data.isValid() ? QVariant(data) : QVariant(QMetaType(QMetaType::QDate));
}

// The sizes are the smaller of the screen's and the column's.
void normalizar(RegistroCliente& r)
{
    r.nome = maiusculas(r.nome, 40);
    r.fantasia = maiusculas(r.fantasia, 60);
    r.endereco = maiusculas(r.endereco, 50);
    r.numero = maiusculas(r.numero, 8);
    r.complemento = maiusculas(r.complemento, 10);
    r.bairro = maiusculas(r.bairro, 30);
    r.referencia = maiusculas(r.referencia, 40);
    r.cep = maiusculas(r.cep, 9);
    r.cidade = maiusculas(r.cidade, 32);
    r.uf = maiusculas(r.uf, 2);
    // The document and the card id keep their case; they are only trimmed and cut.
    r.cnpj = r.cnpj.trimmed().left(20);
    r.ie = maiusculas(r.ie, 20);
    r.fone = maiusculas(r.fone, 40);
    r.contato = maiusculas(r.contato, 40);
    r.email = minusculas(r.email, 40);
    r.email_nfe = minusculas(r.email_nfe, 60);
    r.email_financeiro = minusculas(r.email_financeiro, 60);
    r.pagina = minusculas(r.pagina, 40);
    r.pai = maiusculas(r.pai, 40);
    r.mae = maiusculas(r.mae, 40);
    r.conjuge = maiusculas(r.conjuge, 40);
    r.naturalidade = maiusculas(r.naturalidade, 40);
    r.id = r.id.trimmed().left(13);
}

const QStringList& colunas_gravadas()
{
    // The order here is the order of `valores_gravados` (37 entries each). A new column needs its
    // value at the same place there.
    static const QStringList colunas = {
        "id", "nome", "fantasia", "endereco", "numero", "complemento", "bairro", "referencia", "cep", "cidade",
        "uf", "cnpj", "ie", "fone", "email", "email_nfe", "email_financeiro", "contato", "pagina",
        "datacadastro", "dtnascim", "pai", "mae", "conjuge", "naturalidade", "limite", "servico_codigo",
        "servico_cobrar_taxa", "limitar", "cliente", "fornecedor", "alerta", "codigo_representante",
        "data_alteracao", "bloqueio", "hora_alteracao", "idcidade"};
    return colunas;
}

QVariantList valores_gravados(const RegistroCliente& r, const QDateTime& agora)
{
    // `data_alteracao` and `hora_alteracao` come from `agora`, not from the record.
    return {r.id, r.nome, r.fantasia, r.endereco, r.numero, r.complemento, r.bairro, r.referencia, r.cep,
            r.cidade, r.uf, r.cnpj, r.ie, r.fone, r.email, r.email_nfe, r.email_financeiro, r.contato, r.pagina,
            r.datacadastro, data_ou_nula(r.dtnascim), r.pai, r.mae, r.conjuge, r.naturalidade, r.limite,
            ou_nulo(r.servico_codigo), r.servico_cobrar_taxa, r.limitar, r.cliente, r.fornecedor, r.alerta,
            ou_nulo(r.codigo_representante), agora.date(), r.bloqueio, agora.time(),
            r.idcidade.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(r.idcidade)};
}

std::optional<int> inteiro_ou_nada(const QVariant& valor)
{
    // Blank text counts as nothing, just like null, so an empty field is not read as code 0: ""
    // gives nothing, "12" gives 12.
    if (valor.isNull() || valor.toString().trimmed().isEmpty())
        return std::nullopt;
    return valor.toInt();
}

} // namespace

QString id_cliente(int filial, int codigo)
{
    // Filial 3 and codigo 42 give "54" + "03" + "00000042", twelve digits, and the check digit
    // makes thirteen.
    return core::with_check_digit(QStringLiteral("54") + ultimos_digitos(filial, 2) + ultimos_digitos(codigo, 8));
}

std::optional<RegistroCliente> carregar_registro(data::Connection& shared, int codigo)
{
    const auto row = shared.query_row(QStringLiteral("select * from cliente where codigo = ?"), {codigo});
    if (!row)
        return std::nullopt;
    RegistroCliente r;
    r.codigo = codigo;
    r.id = row->toString("id");
    r.nome = row->toString("nome");
    r.fantasia = row->toString("fantasia");
    r.endereco = row->toString("endereco");
    r.numero = row->toString("numero");
    r.complemento = row->toString("complemento");
    r.bairro = row->toString("bairro");
    r.referencia = row->toString("referencia");
    r.cep = row->toString("cep");
    r.cidade = row->toString("cidade");
    r.uf = row->toString("uf");
    r.idcidade = row->toString("idcidade");
    r.cnpj = row->toString("cnpj");
    r.ie = row->toString("ie");
    r.fone = row->toString("fone");
    r.email = row->toString("email");
    r.email_nfe = row->toString("email_nfe");
    r.email_financeiro = row->toString("email_financeiro");
    r.contato = row->toString("contato");
    r.pagina = row->toString("pagina");
    r.datacadastro = row->toDate("datacadastro");
    r.dtnascim = row->toDate("dtnascim");
    r.pai = row->toString("pai");
    r.mae = row->toString("mae");
    r.conjuge = row->toString("conjuge");
    r.naturalidade = row->toString("naturalidade");
    r.limite = row->toDouble("limite");
    r.servico_codigo = inteiro_ou_nada(row->value("servico_codigo"));
    r.servico_cobrar_taxa = row->toBool("servico_cobrar_taxa");
    r.limitar = row->toBool("limitar");
    r.cliente = row->toBool("cliente");
    r.fornecedor = row->toBool("fornecedor");
    r.alerta = row->toBool("alerta");
    r.bloqueio = row->toBool("bloqueio");
    r.codigo_representante = inteiro_ou_nada(row->value("codigo_representante"));
    return r;
}

std::optional<int> codigo_por_documento(data::Connection& shared, const QString& documento, int exceto)
{
    // An empty document matches no one instead of every row with a blank `cnpj`.
    const QString caracteres = caracteres_documento(documento);
    if (caracteres.isEmpty())
        return std::nullopt;
    // When the characters cannot be formatted, the bare characters serve as the formatted form
    // too.
    const QString formatado = documento_ao_sair(caracteres).value_or(caracteres);
    // Three spellings are tried: formatted, bare and as typed (trimmed). The lowest matching code
    // wins, and null (no match) becomes nothing.
    const QVariant codigo = shared.scalar(
        QStringLiteral("select min(codigo) from cliente where (cnpj = ? or cnpj = ? or cnpj = ?) and codigo <> ?"),
        {formatado, caracteres, documento.trimmed(), exceto});
    return inteiro_ou_nada(codigo);
}

void gravar_registro(data::Connection& shared, RegistroCliente& registro, const QDateTime& agora)
{
    normalizar(registro);
    // Cleared first, so a city not found, or found only in another state, is saved with a null
    // code instead of the old one.
    registro.idcidade.clear();
    // The first official city of that name in the record's state replaces the typed spelling.
    for (const Cidade& oficial : cidades_com_nome(shared, registro.cidade)) {
        if (oficial.uf == registro.uf) {
            registro.cidade = oficial.cidade;
            registro.idcidade = oficial.id;
            break;
        }
    }
    if (!registro.datacadastro.isValid())
        registro.datacadastro = agora.date();
    // Any code of 0 or below counts as a new person.
    const bool novo = registro.codigo <= 0;
    // The number is taken in its own short transaction, before this one.
    if (novo)
        registro.codigo = int(data::Contadores(shared).proximo_numero(data::Contador::Cliente));
    data::Transaction transacao(shared, data::Transaction::Mode::Immediate);
    // A new person always gets a freshly built card number, even when one was typed; an existing
    // one keeps its own unless it is empty.
    if (novo || registro.id.isEmpty()) {
        const int filial = shared.scalar(QStringLiteral("select filial from sistema")).toInt();
        registro.id = id_cliente(filial, registro.codigo);
    }
    const QStringList& colunas = colunas_gravadas();
    QVariantList valores = valores_gravados(registro, agora);
    if (novo) {
        // The code goes in front to match the leading "codigo" column. One "?" plus ", ?" per
        // column gives 38 markers for the 38 values.
        valores.prepend(registro.codigo);
        shared.exec(QStringLiteral("insert into cliente (codigo, %1) values (?%2)")
                        .arg(colunas.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(colunas.size())),
                    valores);
    } else {
        // The code goes last, for the where clause. The join yields "id = ?, … idcidade", and the
        // template adds the final " = ?".
        valores.append(registro.codigo);
        shared.exec(QStringLiteral("update cliente set %1 = ? where codigo = ?")
                        .arg(colunas.join(QStringLiteral(" = ?, "))),
                    valores);
    }
    transacao.commit();
}

} // namespace kv::customers
