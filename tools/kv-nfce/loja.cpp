#include "tools/kv-nfce/loja.h"

#include "data/data_module.h"

#include <QDir>
#include <QFileInfo>

namespace kv::nfce {

Loja ler_loja(const QString& dir)
{
    Loja loja;
    loja.pasta_terminal = QFileInfo::exists(QDir(dir).filePath(QStringLiteral("local.db")))
        ? dir
        : QDir(dir).filePath(QStringLiteral("terminal"));
    data::DataModule dados(loja.pasta_terminal);

    const auto path = dados.local().query_row(QStringLiteral("select * from path"));
    const auto confignf = dados.shared().query_row(QStringLiteral("select * from confignf"));
    const auto sistema = dados.shared().query_row(QStringLiteral("select * from sistema"));
    if (!path || !confignf || !sistema)
        throw std::runtime_error("Configuração da loja incompleta (path, confignf ou sistema vazio)");

    loja.path.tipo_certificado = path->toInt(QStringLiteral("tipo_certificado"));
    loja.path.Pasta_arquivo_PFX = data::local_folder(path->toString(QStringLiteral("Pasta_arquivo_PFX")));
    loja.path.Senha_Certificado_PFX = path->toString(QStringLiteral("Senha_Certificado_PFX"));
    loja.path.NFCe_Pasta_Logo = path->toString(QStringLiteral("NFCe_Pasta_Logo"));

    loja.confignf.operacao = confignf->toInt(QStringLiteral("operacao"));
    loja.confignf.serie = confignf->toString(QStringLiteral("serie"));
    loja.confignf.NFCE_id_token = confignf->toString(QStringLiteral("NFCE_id_token"));
    loja.confignf.NFCE_token = confignf->toString(QStringLiteral("NFCE_token"));
    loja.confignf.NFCE_Serie = confignf->toString(QStringLiteral("NFCE_Serie"));
    loja.crt = confignf->toInt(QStringLiteral("crt"));
    try {
        loja.infRespTec = fiscal::responsavel_tecnico(fiscal::carregar_confnf(loja.pasta_terminal));
    } catch (const fiscal::ConfnfInvalido& e) {
        throw std::runtime_error(e.what());
    }

    loja.sistema.uf = sistema->toString(QStringLiteral("uf"));
    for (auto [campo, coluna] : {std::pair{&loja.cnpj, "cnpj"}, {&loja.ie, "ie"}, {&loja.razao, "razao"},
                                 {&loja.fantasia, "fantasia"}, {&loja.endereco, "endereco"}, {&loja.nro, "nro"},
                                 {&loja.complemento, "complemento"}, {&loja.bairro, "bairro"}, {&loja.cidade, "cidade"},
                                 {&loja.cep, "cep"}, {&loja.telefone, "telefone"}})
        *campo = sistema->toString(QString::fromLatin1(coluna)).trimmed();

    const auto cidade = dados.shared().query_row(QStringLiteral("select id from cidades where uf=? and upper(cidade)=?"),
                                                {loja.sistema.uf, loja.cidade.toUpper()});
    if (cidade)
        loja.cMun = cidade->toString(QStringLiteral("id"));

    for (const data::Row& p : dados.shared().query(
             QStringLiteral("select codigo,ref,descricao,un,barra,ncm,venda from produtos "
                            "where apagado is not true and venda>0 order by codigo limit 3")))
        loja.produtos.push_back({p.toString(QStringLiteral("codigo")), p.toString(QStringLiteral("ref")),
                                 p.toString(QStringLiteral("descricao")), p.toString(QStringLiteral("un")),
                                 p.toString(QStringLiteral("barra")), p.toString(QStringLiteral("ncm")),
                                 p.toDouble(QStringLiteral("venda"))});
    return loja;
}

}  // namespace kv::nfce
