// Customers and suppliers, their contacts and pictures, cities, employees and
// their access rights.

#include "data/catalogue/table_groups.h"

namespace kv::data {

using enum ColumnType;

// Returns the definitions of seven tables, every one in Store::Shared. Only cliente, funcion and
// acesso declare a primary key, each an AutoInc codigo. cliente1, cliente2, cidades and acessos
// have none and are reached only through their indexes: acessos by the pair (codigo, acesso), and
// cidades by id or by (uf, cidade). A lookup on uf alone can still use the leading column of that
// pair, but one on cidade alone cannot. cliente.cidade is 32 wide, like cidades.cidade, so a city
// name copied from cidades keeps its full length.
std::vector<TableDef> people_tables()
{
    // Each entry is a TableDef built with designated initializers, which C++ requires in the order
    // TableDef declares its members. A member left out, such as primaryKey on cliente1 or indexes
    // on acesso, takes its default. A column is {name, type}, or {name, Text, width} for text. By
    // column_text.h's account, text written through column_text is cut to that width, so a
    // 45-character cliente.nome would keep its first 40 characters. Index names carry their
    // table's name as a prefix, e.g. cliente_cnpj and funcion_codenome.
    return {
        {
            .name = "cliente",
            .store = Store::Shared,
            .columns = {
                {"codigo", AutoInc},
                {"id", Text, 13},
                {"nome", Text, 40},
                {"endereco", Text, 50},
                {"numero", Text, 10},
                {"complemento", Text, 10},
                {"bairro", Text, 30},
                {"cep", Text, 9},
                {"cidade", Text, 32},  // as long as the longest of `cidades`
                {"uf", Text, 2},
                {"fone", Text, 50},
                {"email", Text, 40},
                {"contato", Text, 40},
                {"pagina", Text, 80},
                {"cnpj", Text, 20},
                {"ie", Text, 20},
                {"dtnascim", Date},
                {"pai", Text, 60},
                {"mae", Text, 60},
                {"referencia", Text, 60},
                {"fantasia", Text, 60},
                {"conjuge", Text, 40},
                {"naturalidade", Text, 40},
                {"limite", Float},
                {"limitar", Boolean},
                {"datacadastro", Date},
                {"cliente", Boolean},
                {"fornecedor", Boolean},
                {"bloqueio", Boolean},
                {"alerta", Boolean},
                {"email_nfe", Text, 60},
                {"marca", Boolean},
                {"servico_codigo", Integer},
                {"servico_cobrar_taxa", Boolean},
                {"email_financeiro", Text, 100},
                {"codigo_representante", Integer},
                {"idcidade", Text, 10},
                {"im", Text, 20},
                {"obs", Memo},
                {"profissao", Text, 40},
                {"foto", Graphic},
                {"placa", Text, 10},
                {"uf_placa", Text, 2},
                {"RNTC", Text, 20},
                {"uf_conselho_profissional", Text, 2},
                {"orgao_espeditor_rg", Text, 10},
                {"uf_orgao_espeditor_rg", Text, 2},
                {"sexo", Integer},
                {"cliente_especial", Boolean},
                {"data_alteracao", Date},
                {"hora_alteracao", Time},
            },
            .primaryKey = {"codigo"},
            .indexes = {
                {"cliente_cnpj", {"cnpj"}},
                {"cliente_id", {"id"}},
                {"cliente_nome", {"nome"}},
            },
        },
        {
            .name = "cliente1",
            .store = Store::Shared,
            .columns = {
                {"codigo", Integer},
                {"nome", Text, 80},
                {"descricao", Text, 40},
                {"telefone", Text, 15},
                {"email", Text, 60},
            },
            .indexes = {
                {"cliente1_codigo", {"codigo"}},
            },
        },
        {
            .name = "cliente2",
            .store = Store::Shared,
            .columns = {
                {"codigo", Integer},
                {"descricao", Text, 60},
                {"arquivo", Text, 30},
            },
            .indexes = {
                {"cliente2_codigo", {"codigo"}},
            },
        },
        {
            .name = "cidades",
            .store = Store::Shared,
            .columns = {
                {"id", Text, 7},
                {"codigouf", Text, 2},
                {"uf", Text, 2},
                {"codigo", Integer},
                {"cidade", Text, 32},
            },
            .indexes = {
                {"cidades_id", {"id"}},
                {"cidades_uf_cidade", {"uf", "cidade"}},
            },
        },
        {
            .name = "funcion",
            .store = Store::Shared,
            .columns = {
                {"codigo", AutoInc},
                {"nome", Text, 30},
                {"codenome", Text, 10},
                {"senha", Text, 10},
                {"telefone", Text, 30},
                {"codigo_cc", Integer},
                {"salario", Float},
                {"email", Text, 60},
                {"cpf", Text, 20},
                {"comissao", Float},
                {"codigo_cli_associado", Integer},
                {"id", Text, 20},
            },
            .primaryKey = {"codigo"},
            .indexes = {
                {"funcion_codenome", {"codenome"}},
                {"funcion_id", {"id"}},
            },
        },
        {
            .name = "acesso",
            .store = Store::Shared,
            .columns = {
                {"codigo", AutoInc},
                {"descricao", Text, 60},
            },
            .primaryKey = {"codigo"},
        },
        {
            .name = "acessos",
            .store = Store::Shared,
            .columns = {
                {"codigo", Integer},
                {"acesso", Integer},
            },
            .indexes = {
                {"acessos_codigo_acesso", {"codigo", "acesso"}},
            },
        },
    };
}

} // namespace kv::data
