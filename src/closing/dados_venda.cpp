#include "closing/dados_venda.h"

#include "core/documents.h"

namespace kv::closing {

std::optional<ServicoVenda> ler_servico(data::Connection& shared, int codigo)
{
    const auto linha =
        shared.query_row(QStringLiteral("select codigo, descricao, valor from servicos where codigo = ?"), {codigo});
    if (!linha)
        return std::nullopt;
    return ServicoVenda{linha->toInt("codigo"), linha->toString("descricao"), linha->toDouble("valor")};
}

std::optional<ClienteDados> ler_cliente_dados(data::Connection& shared, int codigo)
{
    const auto linha = shared.query_row(
        QStringLiteral("select codigo, nome, cnpj, ie, endereco, numero, complemento, bairro, cep, cidade, uf, fone, "
                       "email_nfe, idcidade, servico_codigo, servico_cobrar_taxa from cliente where codigo = ?"),
        {codigo});
    if (!linha)
        return std::nullopt;
    ClienteDados dados;
    sale::CadastroCliente& c = dados.cadastro;
    c.codigo = linha->toInt("codigo");
    c.nome = linha->toString("nome");
    c.cnpj = linha->toString("cnpj");
    c.ie = linha->toString("ie");
    c.endereco = linha->toString("endereco");
    c.numero = linha->toString("numero");
    c.complemento = linha->toString("complemento");
    c.bairro = linha->toString("bairro");
    c.cep = linha->toString("cep");
    c.cidade = linha->toString("cidade");
    c.uf = linha->toString("uf");
    c.fone = linha->toString("fone");
    c.email = linha->toString("email_nfe");
    c.id_cidade = linha->toString("idcidade").trimmed().toInt();
    if (linha->toBool("servico_cobrar_taxa") && !linha->isNull("servico_codigo"))
        dados.servico = ler_servico(shared, linha->toInt("servico_codigo"));
    return dados;
}

int codigo_cidade(data::Connection& shared, const QString& cidade, const QString& uf)
{
    return shared
        .scalar(QStringLiteral("select min(id) from cidades where uf = ? and cidade = ?"),
                {uf.trimmed().toUpper(), cidade.trimmed().toUpper()})
        .toString()
        .trimmed()
        .toInt();
}

bool documento_consumidor_valido(const QString& texto)
{
    const QString documento = core::document_chars(texto);
    switch (documento.size()) {
    case 0:
        return true;
    case 11:
        return core::is_valid_cpf(documento);
    case 14:
        return core::is_valid_cnpj(documento);
    default:
        return false;
    }
}

EnderecoEntrega entrega_do_cadastro(const sale::CadastroCliente& cliente)
{
    return {(cliente.endereco + QStringLiteral(", ") + cliente.numero + u' ' + cliente.complemento).trimmed(),
            cliente.bairro, (cliente.cidade + u' ' + cliente.uf).trimmed(), cliente.fone};
}

namespace {

void tomar_dados(const DadosVenda& dados, sale::EstadoVenda& estado, data::OperatorSession& sessao)
{
    estado.Venda_ID = dados.ids;
    estado.enderecoentrega = dados.entrega.endereco;
    estado.bairroentrega = dados.entrega.bairro;
    estado.cidadeentrega = dados.entrega.cidade;
    estado.obsentrega = dados.entrega.obs;
    estado.terminal_codigo_servico = dados.servico.codigo;
    estado.terminal_descricao_servico = dados.servico.codigo > 0 ? dados.servico.descricao : QString();
    estado.terminal_valor_servico = dados.servico.codigo > 0 ? dados.servico.valor : 0;
    if (dados.vendedor > 0)
        sessao.set_vendedor(dados.vendedor, dados.nome_vendedor);
}

} // namespace

ResultadoDados confirmar_dados_venda(data::Connection& shared, const DadosVenda& dados, sale::EstadoVenda& estado,
                                     data::OperatorSession& sessao)
{
    sale::CadastroCliente destinatario = dados.cliente;
    destinatario.codigo = dados.codigo_cliente;
    destinatario.im.clear();
    const bool avulso = dados.codigo_cliente == 0 && !destinatario.nome.trimmed().isEmpty()
                        && !core::document_chars(destinatario.cnpj).isEmpty();
    if (avulso && !documento_consumidor_valido(destinatario.cnpj))
        return ResultadoDados::DocumentoInvalido;
    if (dados.codigo_cliente > 0 && !ler_cliente_dados(shared, dados.codigo_cliente))
        return ResultadoDados::ClienteInexistente;
    if (avulso || dados.codigo_cliente > 0) {
        destinatario.id_cidade = codigo_cidade(shared, destinatario.cidade, destinatario.uf);
        estado.terminal_NFe_Destinatario = destinatario;
    }
    tomar_dados(dados, estado, sessao);
    if (dados.codigo_cliente == 0)
        return ResultadoDados::SemCliente;
    estado.Venda_Codigo_Cliente = QString::number(dados.codigo_cliente);
    estado.terminal_cliente_finalizar = dados.codigo_cliente;
    estado.nomeCliente = destinatario.nome;
    estado.Venda_Produto_complementos = destinatario.complemento;
    return ResultadoDados::Confirmado;
}

} // namespace kv::closing
