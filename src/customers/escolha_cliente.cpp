/*
 * Finds a customer code from typed text and loads that customer into the sale state.
 * cliente_por_texto asks tentativas for an ordered list of column-and-value pairs and runs one
 * bound lookup per pair until one finds a row. escolhe_cliente reads the whole cliente row and
 * fills in the sale's recipient, name, salesperson, service charge and open receivables, or clears
 * them for code 0.
 */
#include "customers/escolha_cliente.h"

#include "core/check_digits.h"
#include "core/documents.h"

#include <QList>
#include <QPair>

namespace kv::customers {

namespace {

bool so_digitos(const QString& texto)
{
    // An empty text does not count as digits, so the code and document attempts are skipped for
    // it.
    if (texto.isEmpty())
        return false;
    for (QChar c : texto) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

std::optional<int> codigo_onde(data::Connection& shared, const QString& coluna, const QVariant& valor)
{
    // The column comes from the list below, never from the operator.
    const QVariant codigo =
        shared.scalar(QStringLiteral("select min(codigo) from cliente where %1 = ?").arg(coluna), {valor});
    if (data::variant_is_null(codigo))
        return std::nullopt;
    return codigo.toInt();
}

// The columns and values to try, in order.
QList<QPair<QString, QVariant>> tentativas(const QString& texto)
{
    const QString id = QStringLiteral("id");
    const QString cnpj = QStringLiteral("cnpj");
    QList<QPair<QString, QVariant>> lista;
    // A valid 13-character EAN-13 is tried as the card. Being neither 9 or fewer, 11 nor 14
    // digits, it then reaches only ie and fone.
    if (texto.size() == 13 && core::is_valid_ean13(texto))
        lista.append({id, texto});
    const bool digitos = so_digitos(texto);
    // Nine digits at most keeps toInt within int range: 999999999 fits.
    if (digitos && texto.size() <= 9)
        lista.append({QStringLiteral("codigo"), texto.toInt()});
    // For a CPF the bare form is tried before the punctuated one; for a CNPJ, below, the order is
    // reversed.
    if (digitos && texto.size() == 11) {
        lista.append({cnpj, texto});
        lista.append({cnpj, core::format_cpf(texto)});
    }
    if (digitos && texto.size() == 14) {
        lista.append({cnpj, core::format_cnpj(texto)});
        lista.append({cnpj, texto});
    }
    // Every text, digits or not, ends with the registration and the telephone as typed.
    lista.append({QStringLiteral("ie"), texto});
    lista.append({QStringLiteral("fone"), texto});
    return lista;
}

sale::CadastroCliente destinatario(const data::Row& cliente)
{
    sale::CadastroCliente d;
    d.codigo = cliente.toInt("codigo");
    d.cnpj = cliente.toString("cnpj");
    d.ie = cliente.toString("ie");
    d.im = cliente.toString("im");
    d.nome = cliente.toString("nome");
    d.endereco = cliente.toString("endereco");
    d.numero = cliente.toString("numero");
    d.complemento = cliente.toString("complemento");
    d.bairro = cliente.toString("bairro");
    d.cep = cliente.toString("cep");
    d.cidade = cliente.toString("cidade");
    d.uf = cliente.toString("uf");
    d.fone = cliente.toString("fone");
    // The address that receives the fiscal XML; the general one otherwise.
    d.email = cliente.toString("email_nfe").trimmed();
    if (d.email.isEmpty())
        d.email = cliente.toString("email");
    // A blank or non-numeric city id becomes 0, which is what toInt gives on failure.
    d.id_cidade = cliente.toString("idcidade").trimmed().toInt();
    return d;
}

void sem_servico(sale::EstadoVenda& estado)
{
    // Zeroes the sale's service charge; the customer's service may set it again.
    estado.terminal_codigo_servico = 0;
    estado.terminal_descricao_servico.clear();
    estado.terminal_valor_servico = 0;
}

void servico_do_cliente(data::Connection& shared, const data::Row& cliente, sale::EstadoVenda& estado)
{
    // Clearing first means a customer who is not charged, or who has no service code, inherits no
    // charge from the previous customer.
    sem_servico(estado);
    if (!cliente.toBool("servico_cobrar_taxa") || cliente.isNull("servico_codigo"))
        return;
    const auto servico = shared.query_row(QStringLiteral("select codigo, descricao, valor from servicos where codigo = ?"),
                                         {cliente.toInt("servico_codigo")});
    // A service code missing from servicos leaves the charge cleared.
    if (!servico)
        return;
    estado.terminal_codigo_servico = servico->toInt("codigo");
    estado.terminal_descricao_servico = servico->toString("descricao");
    estado.terminal_valor_servico = servico->toDouble("valor");
}

} // namespace

std::optional<int> cliente_por_texto(data::Connection& shared, const QString& texto)
{
    const QString procurado = texto.trimmed();
    if (procurado.isEmpty())
        return std::nullopt;
    // The first attempt that finds a row wins, and later attempts are not run.
    for (const auto& [coluna, valor] : tentativas(procurado)) {
        if (const auto codigo = codigo_onde(shared, coluna, valor))
            return codigo;
    }
    return std::nullopt;
}

double vencimentos_em_aberto(data::Connection& shared, int codigo)
{
    // With no open title the sum is null, which reads as 0.
    return shared
        .scalar(QStringLiteral("select sum(valor) from cr where codigo = ? and baixado is not true "
                               "and anulado is not true"),
                {codigo})
        .toDouble();
}

bool escolhe_cliente(data::Connection& shared, int codigo, sale::EstadoVenda& estado,
                     data::OperatorSession& sessao, int consumidor)
{
    // The clearing path reads nothing from the database.
    if (codigo <= 0) {
        estado.terminal_NFe_Destinatario = {};
        estado.Venda_Codigo_Cliente.clear();
        estado.nomeCliente.clear();
        sem_servico(estado);
        estado.terminal_cliente_finalizar = consumidor;
        estado.valorVencimentos = 0;
        return true;
    }
    const auto cliente = shared.query_row(QStringLiteral("select * from cliente where codigo = ?"), {codigo});
    // The lookup comes before any write, so an unknown code leaves the state untouched.
    if (!cliente)
        return false;
    estado.terminal_NFe_Destinatario = destinatario(*cliente);
    estado.Venda_Codigo_Cliente = QString::number(codigo);
    estado.nomeCliente = cliente->toString("nome");
    if (!cliente->isNull("codigo_representante")) {
        const int representante = cliente->toInt("codigo_representante");
        // A representative missing from the operator directory leaves the session's salesperson as
        // it was.
        if (const std::optional<QString> nome = data::OperatorDirectory(shared).nome(representante))
            sessao.set_vendedor(representante, *nome);
    }
    servico_do_cliente(shared, *cliente, estado);
    estado.terminal_cliente_finalizar = codigo;
    estado.valorVencimentos = vencimentos_em_aberto(shared, codigo);
    return true;
}

} // namespace kv::customers
