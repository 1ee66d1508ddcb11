// Label layouts for thermal printers and page-label models.

#include "data/catalogue/table_groups.h"

namespace kv::data {

using enum ColumnType;

// Declares the four label tables, all in the shop data. etiquetas, etiq2 and modetq are keyed by
// an engine-assigned codigo. etiq1 declares neither a primary key nor an index, so nothing in
// these declarations stops two rows from repeating the same numero and operacao. Mixed-case names
// such as ETQ_DPI or Horizontal end up in lower case in the created statements.
std::vector<TableDef> label_tables()
{
    // Text values are cut to the declared width by fit_to_column. A descricao of 25 characters
    // written to etiq2 or modetq keeps its first 20, while etiquetas.descricao and the 60-wide
    // dado columns take up to 60. fonte holds at most 10 characters, and every Integer column here
    // is 32-bit signed, as ColumnType declares.
    return {
        {
            .name = "etiquetas",
            .store = Store::Shared,
            .columns = {
                {"codigo", AutoInc},
                {"descricao", Text, 60},
                {"ETQ_Avanco", Integer},
                {"ETQ_BackFeed", Boolean},
                {"ETQ_DPI", Integer},
                {"ETQ_MargemEsquerda", Integer},
                {"ETQ_Modelo", Integer},
                {"ETQ_Origem", Integer},
                {"ETQ_PaginaDeCodigo", Integer},
                {"ETQ_Temperatura", Integer},
                {"ETQ_Unidade", Integer},
                {"ETQ_Velocidade", Integer},
                {"ETQ_PY", Integer},
                {"ETQ_PX", Integer},
                {"ETQ_Altura", Integer},
                {"ETQ_Largura", Integer},
                {"ETQ_Impressao_por_Script", Boolean},
                // declared without a type; a price, like every other money column
                {"preco", Float},
            },
            .primaryKey = {"codigo"},
        },
        {
            .name = "etiq1",
            .store = Store::Shared,
            .columns = {
                {"numero", Integer},
                {"operacao", Integer},
                {"Horizontal", Integer},
                {"Vertical", Integer},
                {"Orientacao", Integer},
                {"MultiplicadorH", Integer},
                {"MultiplicadorV", Integer},
                {"SubFonte", Integer},
                {"ImprimirReverso", Boolean},
                {"TipoBarras", Integer},
                {"LarguraBarraLarga", Integer},
                {"LarguraBarraFina", Integer},
                {"AlturaCodBarras", Integer},
                {"ExibeCodigo", Integer},
                {"Largura", Integer},
                {"Altura", Integer},
                {"EspessuraVertical", Integer},
                {"EspessuraHorizontal", Integer},
                {"LarguraModulo", Integer},
                {"ErrorLevel", Integer},
                {"Tipo", Integer},
                {"dado_fonte", Integer},
                {"dado_campo", Integer},
                {"dado_tipo", Integer},
                {"dado_literal", Text, 60},
                {"dado_pinicio", Integer},
                {"dado_pfim", Integer},
                {"dado_mascara", Text, 60},
                {"fonte", Text, 10},
            },
        },
        {
            .name = "etiq2",
            .store = Store::Shared,
            .columns = {
                {"codigo", AutoInc},
                {"dado_fonte", Integer},
                {"descricao", Text, 20},
                {"dado", Text, 60},
                {"DataType", Integer},
            },
            .primaryKey = {"codigo"},
        },
        {
            .name = "modetq",
            .store = Store::Shared,
            .columns = {
                {"codigo", AutoInc},
                {"descricao", Text, 20},
                {"margem_esquerda", Integer},
                {"margem_superior", Integer},
                {"distancia_lateral", Integer},
                {"distancia_vertical", Integer},
                {"qtde_colunas", Integer},
                {"largura", Integer},
                {"altura", Integer},
            },
            .primaryKey = {"codigo"},
        },
    };
}

} // namespace kv::data
