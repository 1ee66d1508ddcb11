#include "nfce_pendente_test.h"

#include "data/column_text.h"
#include "fiscal/emissao/cancelamento_nfce.h"
#include "fiscal/danfce/escpos_danfce.h"
#include "fiscal/emissao/consulta_nfce.h"
#include "fiscal/emissao/impressao_danfce.h"
#include "fiscal/emissao/inutilizacao_nfce.h"
#include "fiscal/emissao/pendencias_nfce.h"
#include "fiscal/emissao/registro_nfce4.h"
#include "fiscal/emissao/transmissao_contingencia.h"
#include "platform/recording_raw_printer.h"
#include "support/engines.h"
#include "support/shop_tables_test.h"

namespace kv::fiscal::test {
namespace {

using sim::SefazService;

const QString kMotivo = QStringLiteral("VENDA NAO CONCLUIDA NO CAIXA");

// A log line as historico() reads it: the text as the column keeps it.
QString obs(const QString& texto, int cStat)
{
    return data::column_text("nfce4", "obs", texto) + QStringLiteral(" ") + QString::number(cStat);
}

using ContingenciaTest = NfcePendenteTest;

TEST_P(ContingenciaTest, WaitsForTheNetworkThenIsTransmittedAndLeavesTheWarning)
{
    const SignedNfce nfce = nfce_assinada(TipoEmissao::ContingenciaOffline);
    const qint64 numero = linha_com_xml(nfce, {{"NFCE_Emitida_em_Contingencia", true}});
    EXPECT_TRUE(verificar_contingencias(loja(), relogio.today()));

    rede.set(false);
    EXPECT_FALSE(transmitir_contingencia(contexto(), numero).ok);
    EXPECT_TRUE(sefaz().requests().empty());
    EXPECT_FALSE(coluna(numero).value("NFCe_Transmitida").toBool());

    rede.set(true);
    const DesfechoNfce d = transmitir_contingencia(contexto(), numero);
    ASSERT_TRUE(d.ok) << d.retorno.mensagem.join('\n').toStdString();
    const QVariantMap row = coluna(numero);
    EXPECT_TRUE(row.value("NFCe_Transmitida").toBool());
    EXPECT_EQ(row.value("NFCE_protocolo").toString(), d.retorno.nProt);
    EXPECT_EQ(row.value("arquivo_XML_Enviado").toString(), nfce.chave + ".xml");
    EXPECT_TRUE(pasta().ler(nfce.chave + ".xml").contains("<nfeProc"));
    EXPECT_EQ(historico(numero), QStringList{obs(kObsTransmissaoContingencia, 100)});
    EXPECT_FALSE(verificar_contingencias(loja(), relogio.today()));
}

TEST_P(ContingenciaTest, ADuplicateIsConsultedAndEndsTransmitted)
{
    const SignedNfce nfce = nfce_assinada(TipoEmissao::ContingenciaOffline);
    // The earlier attempt reached the authority; its answer never came back.
    ASSERT_EQ(cliente().autorizar(nfce.xml, 1).retorno.cStat, 100);
    const qint64 numero = linha_com_xml(nfce, {{"NFCE_Emitida_em_Contingencia", true}});

    ASSERT_TRUE(transmitir_contingencia(contexto(), numero).ok);
    EXPECT_TRUE(coluna(numero).value("NFCe_Transmitida").toBool());
    EXPECT_EQ(coluna(numero).value("arquivo_XML_Enviado").toString(), nfce.chave + ".xml");
    EXPECT_GE(pedidos(SefazService::ConsultaProtocolo), 1);
}

TEST_P(ContingenciaTest, ADeniedDocumentIsNeverCountedAsTransmitted)
{
    const qint64 numero = linha_com_xml(nfce_assinada(TipoEmissao::ContingenciaOffline),
                                        {{"NFCE_Emitida_em_Contingencia", true}});
    sefaz().script(SefazService::Autorizacao, {.forcedCStat = 302});

    EXPECT_FALSE(transmitir_contingencia(contexto(), numero).ok);
    EXPECT_FALSE(coluna(numero).value("NFCe_Transmitida").toBool());
    EXPECT_TRUE(coluna(numero).value("NFCe_Denegada").toBool());
    EXPECT_EQ(historico(numero), QStringList{obs(kObsTransmissaoContingencia, 302)});
    EXPECT_FALSE(verificar_contingencias(loja(), relogio.today()));
}

using CancelamentoTest = NfcePendenteTest;

TEST_P(CancelamentoTest, CancelsAnAuthorisedDocumentAndKeepsTheEvent)
{
    const SignedNfce nfce = nfce_assinada();
    const qint64 numero = linha_autorizada(nfce);

    const DesfechoNfce d = cancelar_nfce(contexto(), numero, kMotivo);
    ASSERT_TRUE(d.ok) << d.retorno.mensagem.join('\n').toStdString();
    EXPECT_EQ(d.retorno.cStat, 135);
    EXPECT_TRUE(coluna(numero).value("nfce_cancelada").toBool());
    EXPECT_EQ(coluna(numero).value("arquivo_XML_Cancelamento").toString(), "canc-" + nfce.chave + ".xml");
    EXPECT_TRUE(pasta().ler("canc-" + nfce.chave + ".xml").contains("<procEventoNFe"));
    EXPECT_EQ(historico(numero), QStringList{obs(kObsPedidoCancelamento, 135)});

    // The stored event prints on the receipt printer as the authority
    // registered it; a document that is not an event is refused.
    ConfiguracaoDanfce escpos;
    escpos.modelo = 2;
    escpos.impressora = QStringLiteral("recibos");
    platform::RecordingRawPrinter impressora;
    imprimir_evento_cancelamento(pasta().ler("canc-" + nfce.chave + ".xml"), escpos, impressora, QString());
    ASSERT_EQ(impressora.jobs().size(), 1);
    EXPECT_EQ(impressora.jobs()[0].name, kJobEventoNfce);
    const QByteArray impresso = impressora.jobs()[0].bytes;
    for (const QString& parte : {QStringLiteral("EVENTO DE CANCELAMENTO DE NFC-e"), kMotivo,
                                 QStringLiteral("Protocolo do evento: ") + d.retorno.nProt,
                                 QStringLiteral("Protocolo de autorização: ") + coluna(numero).value("NFCE_protocolo").toString(),
                                 chave_em_grupos(nfce.chave).left(14)})
        EXPECT_TRUE(impresso.contains(texto_code_page(parte, CodePage::Cp860))) << parte.toStdString();
    EXPECT_THROW(imprimir_evento_cancelamento(nfce.xml, escpos, impressora, QString()), DanfceInvalido);
}

TEST_P(CancelamentoTest, ARowWithoutProtocolFoundCancelledAtTheAuthorityNeedsNoNewEvent)
{
    const SignedNfce nfce = nfce_assinada();
    const ResultadoSefaz autorizada = cliente().autorizar(nfce.xml, 1);
    Cancelamento c;
    c.chave = nfce.chave;
    c.cnpj = QStringLiteral("11222333000181");
    c.nProt = autorizada.retorno.nProt;
    c.justificativa = kMotivo;
    c.dhEvento = QDateTime::currentDateTime();
    ASSERT_EQ(cliente().cancelar(c, 1).retorno.cStat, 135);
    sefaz().clear_requests();
    const qint64 numero = linha_com_xml(nfce);

    EXPECT_TRUE(cancelar_nfce(contexto(), numero, kMotivo).ok);
    EXPECT_EQ(pedidos(SefazService::RecepcaoEvento), 0);
    EXPECT_TRUE(coluna(numero).value("nfce_cancelada").toBool());
    EXPECT_EQ(coluna(numero).value("NFCE_protocolo").toString(), autorizada.retorno.nProt);
    EXPECT_EQ(historico(numero), QStringList{obs(kObsConsultaSemProtocolo, 101)});
}

TEST_P(CancelamentoTest, ARefusedEventLeavesTheRowAuthorised)
{
    const qint64 numero = linha_autorizada(nfce_assinada());
    sefaz().script(SefazService::RecepcaoEvento, {.forcedCStat = 501});

    EXPECT_FALSE(cancelar_nfce(contexto(), numero, kMotivo).ok);
    EXPECT_FALSE(coluna(numero).value("nfce_cancelada").toBool());
    EXPECT_EQ(historico(numero), QStringList{obs(kObsPedidoCancelamento, 501)});
}

using InutilizacaoTest = NfcePendenteTest;

TEST_P(InutilizacaoTest, ProcessingVoidsExactlyTheMissingNumbers)
{
    for (qint64 n : {101, 102, 105})
        linha(n, {{"NFCe_Transmitida", true}});

    const ResultadoPendencias r = processar_pendencias(contexto(), linhas_nfce_desde(loja(), relogio.today()), kMotivo);

    ASSERT_EQ(r.lacunas.size(), 2u);
    EXPECT_EQ(r.lacunas[0].n, 103);
    EXPECT_EQ(r.lacunas[1].n, 104);
    EXPECT_TRUE(r.lacunas[0].desfecho.ok && r.lacunas[1].desfecho.ok);
    EXPECT_EQ(pedidos(SefazService::Inutilizacao), 2);
    for (qint64 n : {103, 104}) {
        const auto l = linha_do_numero_nfce(loja(), n, 1);
        ASSERT_TRUE(l);
        EXPECT_TRUE(l->inutilizada);
        EXPECT_EQ(l->numero, n == 103 ? 501 : 502);  // numbered by the shop's counter
        EXPECT_EQ(coluna(l->numero).value("arquivo_XML_Inutilizacao").toString(), QStringLiteral("inut-%1.xml").arg(n));
        EXPECT_TRUE(pasta().ler(QStringLiteral("inut-%1.xml").arg(n)).contains("<ProcInutNFe"));
        EXPECT_EQ(historico(l->numero), QStringList{obs(kObsInutilizacao, 102)});
    }
}

TEST_P(InutilizacaoTest, GapsComeFromTheWholeSeriesAndSkipNumbersOfSales)
{
    // In view: 201 and 205 of today. 203 was issued earlier (out of view),
    // 202 belongs to a sale another terminal is still recording, and 204
    // of série 2 is another series' number.
    linha(201, {{"NFCe_Transmitida", true}});
    linha(205, {{"NFCe_Transmitida", true}});
    linha(203, {{"NFCe_Transmitida", true}, {"nfce_data_emissao", relogio.today().addDays(-30)}});
    linha(204, {{"NFCe_Transmitida", true}, {"NFCE_Serie", 2}});
    kv::test::insertRow(loja(), "cupom", {{"numero", 9001}, {"nfce_numero", 202}});

    const auto lacunas = inutilizar_lacunas(contexto(), linhas_nfce_desde(loja(), relogio.today()));

    ASSERT_EQ(lacunas.size(), 1u);
    EXPECT_EQ(lacunas[0].n, 204);
    EXPECT_TRUE(lacunas[0].desfecho.ok);
    EXPECT_EQ(pedidos(SefazService::Inutilizacao), 1);
    EXPECT_FALSE(linha_do_numero_nfce(loja(), 202, 1));
}

TEST_P(InutilizacaoTest, OnlyTheAnswersThatMeanVoidCountAsVoid)
{
    struct Caso {
        int cStat;
        bool inutilizado;
    };
    qint64 n = 300;
    for (const Caso& c : {Caso{102, true}, Caso{206, true}, Caso{256, true}, Caso{563, true}, Caso{241, false},
                          Caso{9999, false}, Caso{215, false}}) {
        SCOPED_TRACE(c.cStat);
        const qint64 numero = linha(++n);
        if (c.cStat == 9999)
            sefaz().script(SefazService::Inutilizacao, {.dropConnection = true, .times = 1});
        else if (c.cStat != 102)
            sefaz().script(SefazService::Inutilizacao, {.forcedCStat = c.cStat, .times = 1});
        const DesfechoNfce d = inutilizar_numero_avulso(contexto(), n);
        EXPECT_EQ(d.ok, c.inutilizado);
        EXPECT_EQ(d.retorno.cStat, c.cStat);
        EXPECT_EQ(coluna(numero).value("NFCE_Numero_Inutilizado").toBool(), c.inutilizado);
        EXPECT_EQ(historico(numero).size(), c.inutilizado ? 1 : 0);
    }
}

TEST_P(InutilizacaoTest, TheRangeIsOfTheDocumentsYear)
{
    linha(401, {{"nfce_data_emissao", QDate(2025, 12, 30)}});
    ASSERT_TRUE(inutilizar_numero_avulso(contexto(), 401).ok);
    const auto todos = sefaz().requests();
    ASSERT_EQ(todos.size(), 1u);
    EXPECT_NE(todos[0].body.find("<ano>25</ano>"), std::string::npos);
}

using TratamentoTest = NfcePendenteTest;

TEST_P(TratamentoTest, EachPendingRowEndsAsTheAuthorityAllows)
{
    // Authorised, and no sale stands behind it: cancelled.
    const SignedNfce semVenda = nfce_assinada();
    ASSERT_EQ(cliente().autorizar(semVenda.xml, 1).retorno.cStat, 100);
    const qint64 linhaSemVenda = linha_com_xml(semVenda, {{"NFCE_Numero_da_Venda", 70}});
    kv::test::insertRow(loja(), "cupom", {{"numero", 70}, {"estornado", true}});
    EXPECT_EQ(tratar_pendencia_nfce(contexto(), linhaSemVenda, kMotivo), TratamentoNfce::Cancelada);
    EXPECT_TRUE(coluna(linhaSemVenda).value("nfce_cancelada").toBool());

    // Authorised, and its sale stands: reported, never cancelled here.
    const SignedNfce comVenda = nfce_assinada();
    ASSERT_EQ(cliente().autorizar(comVenda.xml, 1).retorno.cStat, 100);
    const qint64 linhaComVenda = linha_com_xml(comVenda, {{"NFCE_Numero_da_Venda", 71}});
    kv::test::insertRow(loja(), "cupom", {{"numero", 71}, {"nfce_numero", numero_da_chave(comVenda.chave)}});
    sefaz().clear_requests();
    EXPECT_EQ(tratar_pendencia_nfce(contexto(), linhaComVenda, kMotivo), TratamentoNfce::AutorizadaComVenda);
    EXPECT_EQ(pedidos(SefazService::RecepcaoEvento), 0);
    EXPECT_TRUE(coluna(linhaComVenda).value("NFCe_Transmitida").toBool());
    EXPECT_FALSE(coluna(linhaComVenda).value("nfce_cancelada").toBool());

    // Never reached the authority: its number is voided.
    const SignedNfce nuncaEnviada = nfce_assinada();
    const qint64 linhaNuncaEnviada = linha_com_xml(nuncaEnviada);
    EXPECT_EQ(tratar_pendencia_nfce(contexto(), linhaNuncaEnviada, kMotivo), TratamentoNfce::Inutilizada);
    EXPECT_TRUE(coluna(linhaNuncaEnviada).value("NFCE_Numero_Inutilizado").toBool());
    EXPECT_EQ(historico(linhaNuncaEnviada),
              (QStringList{obs(kObsConsultaSemProtocolo, 217), obs(kObsInutilizacao, 102)}));

    // The consultation fails: nothing is concluded, nothing voided.
    const qint64 linhaSemResposta = linha_com_xml(nfce_assinada());
    sefaz().clear_requests();
    sefaz().script(SefazService::ConsultaProtocolo, {.dropConnection = true});
    EXPECT_EQ(tratar_pendencia_nfce(contexto(), linhaSemResposta, kMotivo), TratamentoNfce::NaoResolvida);
    EXPECT_EQ(pedidos(SefazService::Inutilizacao), 0);
    EXPECT_FALSE(coluna(linhaSemResposta).value("NFCE_Numero_Inutilizado").toBool());
}

TEST_P(TratamentoTest, TheAutomaticTreatmentLooksAtTheLastFourDaysAndSkipsArchivedRows)
{
    const qint64 antiga = linha_com_xml(nfce_assinada(TipoEmissao::ContingenciaOffline),
                                        {{"NFCE_Emitida_em_Contingencia", true},
                                         {"nfce_data_emissao", relogio.today().addDays(-5)}});
    const qint64 arquivada = linha_com_xml(nfce_assinada(TipoEmissao::ContingenciaOffline),
                                           {{"NFCE_Emitida_em_Contingencia", true}, {"NFCe_Arquivada", true}});
    const qint64 recente = linha_com_xml(nfce_assinada(TipoEmissao::ContingenciaOffline),
                                         {{"NFCE_Emitida_em_Contingencia", true},
                                          {"nfce_data_emissao", relogio.today().addDays(-4)}});
    QStringList titulos;
    ContextoNfce ctx = contexto();
    ctx.progresso = [&](const QString& t) { titulos << t; };

    const ResultadoPendencias r = processar_pendencias_nfce(ctx, kMotivo);

    ASSERT_EQ(r.linhas.size(), 1u);
    EXPECT_EQ(r.linhas[0].numero, recente);
    EXPECT_EQ(r.linhas[0].tratamento, TratamentoNfce::Transmitida);
    EXPECT_FALSE(coluna(antiga).value("NFCe_Transmitida").toBool());
    EXPECT_FALSE(coluna(arquivada).value("NFCe_Transmitida").toBool());
    EXPECT_EQ(titulos.first(), QStringLiteral("Examinando numeros não usados..."));
    EXPECT_TRUE(titulos.contains(QStringLiteral("Processando NFCe ") + coluna(recente).value("nfce_numero").toString()));
}

KV_BOTH_ENGINES(ContingenciaTest);
KV_BOTH_ENGINES(CancelamentoTest);
KV_BOTH_ENGINES(InutilizacaoTest);
KV_BOTH_ENGINES(TratamentoTest);

}  // namespace
}  // namespace kv::fiscal::test
