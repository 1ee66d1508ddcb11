#include "nfce_pendente_test.h"

#include "support/shop_tables_test.h"

#include <algorithm>

namespace kv::fiscal::test {

qint64 numero_da_chave(const QString& chave)
{
    return chave.mid(25, 9).toLongLong();
}

void NfcePendenteTest::SetUp()
{
    sefaz().state().clear();
    if (GetParam() == data::Engine::PostgreSQL) {
        pg_.emplace();
        loja_ = std::make_unique<data::Connection>(data::Connection::open_postgres(pg_->conninfo()));
    } else {
        data::SqliteOptions options;
        options.mustExist = false;
        loja_ = std::make_unique<data::Connection>(data::Connection::open_sqlite(dados_.filePath("dados.db"), options));
    }
    kv::test::create_tables(*loja_, {"nfce", "nfce4", "cupom", "sistema"});
    kv::test::insertRow(*loja_, "sistema", {{"NFCe_Numero_sequencial", 500}});
    arquivos_ = std::make_unique<platform::LocalDataFolderFiles>(dados_.path());
    pasta_ = std::make_unique<PastaXmlNfce>(*arquivos_);
    cliente_ = std::make_unique<ClienteSefaz>(configuracao(), certificado());
}

ContextoNfce NfcePendenteTest::contexto()
{
    return ContextoNfce{*loja_, *cliente_, *pasta_, rede, relogio,
                        EmitenteNfce{QStringLiteral("11222333000181"), 35, TipoAmbiente::Homologacao, 1}};
}

qint64 NfcePendenteTest::linha(qint64 nfceNumero, const QVariantMap& colunas)
{
    QVariantMap valores{{"numero", proximaLinha_++},
                        {"nfce_numero", nfceNumero},
                        {"nfce_data_emissao", relogio.today()},
                        {"NFCE_Serie", 1},
                        {"NFCe_Transmitida", false},
                        {"NFCE_Emitida_em_Contingencia", false}};
    valores.insert(colunas);
    kv::test::insertRow(*loja_, "nfce", valores);
    return valores.value("numero").toLongLong();
}

qint64 NfcePendenteTest::linha_com_xml(const SignedNfce& nfce, const QVariantMap& colunas)
{
    const QString n = QString::number(numero_da_chave(nfce.chave));
    QVariantMap valores{{"arquivo_XML_nao_Enviado", pasta_->gravar_nao_autorizada(n, nfce.xml)}};
    valores.insert(colunas);
    return linha(n.toLongLong(), valores);
}

qint64 NfcePendenteTest::linha_autorizada(const SignedNfce& nfce)
{
    const ResultadoSefaz r = cliente_->autorizar(nfce.xml, 1);
    EXPECT_EQ(r.retorno.cStat, 100) << r.retorno.mensagem.join('\n').toStdString();
    return linha_com_xml(nfce, {{"NFCe_Transmitida", true},
                                {"NFCE_protocolo", r.retorno.nProt},
                                {"nfce_chave", nfce.chave},
                                {"arquivo_XML_Enviado", pasta_->gravar_autorizada(nfce.chave, r.processado)}});
}

QVariantMap NfcePendenteTest::coluna(qint64 numero)
{
    QVariantMap m;
    const auto r = loja_->query_row(QStringLiteral("select * from nfce where numero=?"), {numero});
    if (!r)
        return m;
    for (const char* c : {"nfce_numero", "NFCE_protocolo", "nfce_chave", "arquivo_XML_Enviado", "arquivo_XML_Cancelamento",
                          "arquivo_XML_Inutilizacao"})
        m.insert(c, r->toString(c));
    for (const char* c : {"NFCe_Transmitida", "nfce_cancelada", "NFCE_Numero_Inutilizado", "NFCe_Denegada"})
        m.insert(c, r->toBool(c));
    return m;
}

QStringList NfcePendenteTest::historico(qint64 numero)
{
    QStringList h;
    for (const auto& r : loja_->query(QStringLiteral("select obs,cStat from nfce4 where numero=?"), {numero}))
        h << r.toString("obs") + QStringLiteral(" ") + r.toString("cStat");
    return h;
}

int NfcePendenteTest::pedidos(sim::SefazService servico) const
{
    const auto todos = sefaz().requests();
    return int(std::count_if(todos.begin(), todos.end(), [&](const auto& p) { return p.service == servico; }));
}

}  // namespace kv::fiscal::test
