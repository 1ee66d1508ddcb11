#include "emissao_nfce_fixture.h"
#include "tests/fiscal/nfe/nfe_fixture.h"

#include "fiscal/danfce/dados_danfce.h"
#include "fiscal/danfce/escpos_danfce.h"
#include "data/column_text.h"
#include "fiscal/emissao/registro_nfce4.h"
#include "support/ensure_application.h"

#include <regex>
#include <thread>

namespace kv::fiscal::test {
namespace {

using sim::SefazService;

// The authority's answer with its reason replaced, as a peer may send any text.
sim::ScriptedAnswer com_motivo(int cStat, const std::string& xMotivo)
{
    sim::ScriptedAnswer a;
    a.forcedCStat = cStat;
    a.times = 1;
    a.rewrite = [xMotivo](std::string body) {
        return std::regex_replace(body, std::regex("<xMotivo>[^<]*</xMotivo>"), "<xMotivo>" + xMotivo + "</xMotivo>",
                                  std::regex_constants::format_first_only);
    };
    return a;
}

TEST_P(EmissaoNfceTest, AuthorisedDocumentIsRecordedStoredAndNeverIssuedTwice)
{
    NfceDaVenda nfce = nfce_da_venda();
    const int nNF = nfce.documento.ide.nNF;
    const TRetorno_NFe_Sefaz r = emissao().transmitir_nfce(nfce);

    ASSERT_EQ(r.retorno, Retorno::Autorizada) << r.mensagem.join(u'\n').toStdString();
    EXPECT_EQ(r.cStat, 100);
    EXPECT_FALSE(r.nProt.isEmpty());
    const DocumentoEmitido doc = emissao().documento();
    const data::Row row = linha_nfce(nNF);
    EXPECT_EQ(row.to_int64(QStringLiteral("numero")), doc.numero);
    EXPECT_TRUE(row.toBool(QStringLiteral("NFCe_Transmitida")));
    EXPECT_FALSE(row.toBool(QStringLiteral("NFCE_Emitida_em_Contingencia")));
    EXPECT_EQ(row.toString(QStringLiteral("NFCE_protocolo")), r.nProt);
    EXPECT_EQ(row.toString(QStringLiteral("nfce_chave")), doc.xml.chave);
    EXPECT_EQ(row.toString(QStringLiteral("arquivo_XML_Enviado")), doc.xml.chave + QStringLiteral(".xml"));
    EXPECT_EQ(row.to_int64(QStringLiteral("NFCE_Numero_da_Venda")), nfce.venda);
    EXPECT_EQ(row.toInt(QStringLiteral("destinatario_codigo")), 15);
    EXPECT_DOUBLE_EQ(row.toDouble(QStringLiteral("total_vl_prod")), 19.98);

    const QByteArray guardado = pasta_xml().ler(doc.xml.chave + QStringLiteral(".xml"));
    EXPECT_TRUE(guardado.contains("<nfeProc")) << guardado.left(200).toStdString();
    EXPECT_TRUE(guardado.contains(r.nProt.toUtf8()));
    // The authority checked the signature its own way; a verifier that is
    // neither ours nor the simulator's must agree.
    EXPECT_EQ(xmlsec_tool_rejection(guardado, kInfNFe, ca_pem()), QString());

    const data::Rows itens = db().query(QStringLiteral("select * from nfce1 where numero=?"), {doc.numero});
    ASSERT_EQ(itens.size(), 1u);
    EXPECT_EQ(itens[0].toInt(QStringLiteral("codigo")), 77);  // found by its reference
    EXPECT_EQ(itens[0].toString(QStringLiteral("cst_csosn")), QStringLiteral("102"));
    EXPECT_DOUBLE_EQ(itens[0].toDouble(QStringLiteral("valor_liquido_unitario")), 9.99);
    const data::Rows pagamentos = db().query(QStringLiteral("select * from nfce2 where numero=?"), {doc.numero});
    ASSERT_EQ(pagamentos.size(), 1u);
    EXPECT_EQ(pagamentos[0].toString(QStringLiteral("forma")), QStringLiteral("Dinheiro"));
    const data::Rows log = eventos(doc.numero);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].toInt(QStringLiteral("cStat")), 100);
    EXPECT_EQ(log[0].toString(QStringLiteral("obs")), data::column_text("nfce4", "obs", kObsTransmissaoNormal));
    EXPECT_EQ(log[0].toString(QStringLiteral("protocolo")), r.nProt);

    // The same number again (N pressed twice): the authorised document comes
    // back and nothing is sent.
    const int enviados = pedidos(SefazService::Autorizacao);
    const TRetorno_NFe_Sefaz outra = emissao().transmitir_nfce(nfce_da_venda(nNF));
    EXPECT_EQ(outra.retorno, Retorno::Autorizada);
    EXPECT_EQ(outra.nProt, r.nProt);
    EXPECT_EQ(emissao().documento().xml.chave, doc.xml.chave);
    EXPECT_EQ(pedidos(SefazService::Autorizacao), enviados);
}

TEST_P(EmissaoNfceTest, DeniedAndRejectedRowsStayUntransmittedWithTheAuthoritysTextBound)
{
    NfceDaVenda negada = nfce_da_venda();
    negada.documento.dest->CPF = QStringLiteral("52998224725");
    sefaz().deny_recipient("52998224725");
    const TRetorno_NFe_Sefaz d = emissao().transmitir_nfce(negada);
    EXPECT_EQ(d.retorno, Retorno::Denegada) << d.cStat << " " << d.xMotivo.toStdString();
    const data::Row rowNegada = linha_nfce(negada.documento.ide.nNF);
    EXPECT_FALSE(rowNegada.toBool(QStringLiteral("NFCe_Transmitida")));
    EXPECT_TRUE(rowNegada.toBool(QStringLiteral("NFCe_Denegada")));
    EXPECT_TRUE(rowNegada.toString(QStringLiteral("NFCE_protocolo")).isEmpty());
    ASSERT_EQ(eventos(rowNegada.to_int64(QStringLiteral("numero"))).size(), 1u);

    const std::string motivo = "Rejeicao: O'Brien'); delete from nfce4; --";
    sefaz().script(SefazService::Autorizacao, com_motivo(213, motivo));
    const NfceDaVenda rejeitada = nfce_da_venda();
    const TRetorno_NFe_Sefaz r = emissao().transmitir_nfce(rejeitada);
    EXPECT_EQ(r.retorno, Retorno::Rejeitada);
    EXPECT_EQ(r.cStat, 213);
    EXPECT_EQ(r.xMotivo, QString::fromStdString(motivo));
    const data::Row row = linha_nfce(rejeitada.documento.ide.nNF);
    EXPECT_FALSE(row.toBool(QStringLiteral("NFCe_Transmitida")));
    EXPECT_EQ(row.toString(QStringLiteral("arquivo_XML_nao_Enviado")),
              QStringLiteral("nfce-%1.xml").arg(rejeitada.documento.ide.nNF));
    const data::Rows log = eventos(row.to_int64(QStringLiteral("numero")));
    ASSERT_EQ(log.size(), 1u);
    // Stored as the shop's texts are (cleaned, cut to the column), never as SQL.
    EXPECT_EQ(log[0].toString(QStringLiteral("cMotivo")), data::column_text("nfce4", "cMotivo", QString::fromStdString(motivo)));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from nfce4")).toInt(), 2);
}

TEST_P(EmissaoNfceTest, RetriesStopAfterTheConfiguredNumberWithOneEventEach)
{
    configurar(2);
    sim::ScriptedAnswer fora;
    fora.forcedCStat = 108;
    sefaz().script(SefazService::Autorizacao, fora);
    const NfceDaVenda nfce = nfce_da_venda();
    const TRetorno_NFe_Sefaz r = emissao().transmitir_nfce(nfce);

    EXPECT_EQ(r.retorno, Retorno::NaoEnviada);
    EXPECT_EQ(r.cStat, 108);
    EXPECT_EQ(pedidos(SefazService::Autorizacao), 3);
    const data::Row row = linha_nfce(nfce.documento.ide.nNF);
    EXPECT_FALSE(row.toBool(QStringLiteral("NFCe_Transmitida")));
    const data::Rows log = eventos(row.to_int64(QStringLiteral("numero")));
    ASSERT_EQ(log.size(), 3u);
    for (const data::Row& e : log)
        EXPECT_EQ(e.toInt(QStringLiteral("cStat")), 108);
}

TEST_P(EmissaoNfceTest, LostAnswersAreSettledByConsultingTheKey)
{
    // The authority took the document but its answer never arrived: the
    // next attempt is a duplicate, answered with the authorisation.
    configurar(1);
    sim::ScriptedAnswer perdida;
    perdida.times = 1;
    perdida.rewrite = [](std::string) { return std::string("<html>gateway</html>"); };
    sefaz().script(SefazService::Autorizacao, perdida);
    const NfceDaVenda duplicada = nfce_da_venda();
    const TRetorno_NFe_Sefaz d = emissao().transmitir_nfce(duplicada);
    ASSERT_EQ(d.retorno, Retorno::Autorizada) << d.mensagem.join(u'\n').toStdString();
    EXPECT_EQ(pedidos(SefazService::Autorizacao), 2);
    EXPECT_TRUE(linha_nfce(duplicada.documento.ide.nNF).toBool(QStringLiteral("NFCe_Transmitida")));

    // No attempt left after a time-out: the key is consulted at once.
    sefaz().clear_requests();
    configurar(0, 1000);
    sim::ScriptedAnswer lenta;
    lenta.times = 1;
    lenta.rewrite = [](std::string body) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        return body;
    };
    sefaz().script(SefazService::Autorizacao, lenta);
    const NfceDaVenda atrasada = nfce_da_venda();
    const TRetorno_NFe_Sefaz t = emissao().transmitir_nfce(atrasada);
    ASSERT_EQ(t.retorno, Retorno::Autorizada) << t.mensagem.join(u'\n').toStdString();
    EXPECT_EQ(pedidos(SefazService::Autorizacao), 1);
    EXPECT_EQ(pedidos(SefazService::ConsultaProtocolo), 1);
    const data::Row row = linha_nfce(atrasada.documento.ide.nNF);
    EXPECT_TRUE(row.toBool(QStringLiteral("NFCe_Transmitida")));
    EXPECT_EQ(row.toString(QStringLiteral("NFCE_protocolo")), t.nProt);
    EXPECT_TRUE(pasta_xml().ler(row.toString(QStringLiteral("arquivo_XML_Enviado"))).contains("<protNFe"));
}

TEST_P(EmissaoNfceTest, AnEarlierIssueOfTheNumberThatWasAuthorisedStands)
{
    // First issue: authorised, but neither the answer nor the consultation
    // came back; the row stays pending.
    sim::ScriptedAnswer perdida;
    perdida.times = 1;
    perdida.rewrite = [](std::string) { return std::string("<html>gateway</html>"); };
    sefaz().script(SefazService::Autorizacao, perdida);
    sim::ScriptedAnswer semConsulta;
    semConsulta.times = 1;
    semConsulta.dropConnection = true;
    sefaz().script(SefazService::ConsultaProtocolo, semConsulta);
    const NfceDaVenda primeira = nfce_da_venda();
    const int nNF = primeira.documento.ide.nNF;
    EXPECT_EQ(emissao().transmitir_nfce(primeira).retorno, Retorno::NaoEnviada);
    const QString chaveAutorizada = emissao().documento().xml.chave;
    EXPECT_FALSE(linha_nfce(nNF).toBool(QStringLiteral("NFCe_Transmitida")));

    // N again builds the document anew (another key): the authority answers
    // 539 and the first document is the one recorded.
    const TRetorno_NFe_Sefaz r = emissao().transmitir_nfce(nfce_da_venda(nNF));
    ASSERT_EQ(r.retorno, Retorno::Autorizada) << r.cStat << " " << r.mensagem.join(u'\n').toStdString();
    const data::Row row = linha_nfce(nNF);
    EXPECT_TRUE(row.toBool(QStringLiteral("NFCe_Transmitida")));
    EXPECT_EQ(row.toString(QStringLiteral("nfce_chave")), chaveAutorizada);
    EXPECT_EQ(emissao().documento().xml.chave, chaveAutorizada);
}

TEST_P(EmissaoNfceTest, UnreachableAuthorityGivesAContingencyDocumentKeptForTheNextIssue)
{
    configurar(0, 3000, false);
    contingencia_ativa(true);
    const NfceDaVenda nfce = nfce_da_venda();
    const int nNF = nfce.documento.ide.nNF;
    const TRetorno_NFe_Sefaz r = emissao().transmitir_nfce(nfce);

    ASSERT_EQ(r.retorno, Retorno::Contingencia) << r.mensagem.join(u'\n').toStdString();
    EXPECT_EQ(r.cStat, kSemResposta);
    EXPECT_EQ(r.xMotivo, QStringLiteral("NFCe emitida em contingência (Transmitir depois)"));
    EXPECT_EQ(pedidos(SefazService::Autorizacao), 0);
    const data::Row row = linha_nfce(nNF);
    EXPECT_TRUE(row.toBool(QStringLiteral("NFCE_Emitida_em_Contingencia")));
    EXPECT_FALSE(row.toBool(QStringLiteral("NFCe_Transmitida")));
    EXPECT_TRUE(row.toString(QStringLiteral("arquivo_XML_Enviado")).isEmpty());
    const QByteArray xml = pasta_xml().ler(QStringLiteral("nfce-%1.xml").arg(nNF));
    EXPECT_TRUE(xml.contains("<tpEmis>9</tpEmis>"));
    EXPECT_TRUE(xml.contains("<xJust>FALHA NA COMUNICACAO COM A SEFAZ</xJust>"));
    EXPECT_TRUE(xml.contains("<dhCont>"));
    EXPECT_FALSE(xml.contains("<dest>"));
    const DadosDanfce dados = ler_dados_danfce(xml);
    EXPECT_TRUE(dados.informacoesComplementares.contains(kCpf));
    const data::Rows log = eventos(row.to_int64(QStringLiteral("numero")));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].toString(QStringLiteral("obs")), data::column_text("nfce4", "obs", kObsEmissaoContingencia));

    // N again, the document rebuilt with another cNF: the stored document
    // and its key stand, and no second row or key appears.
    const QString chave = emissao().documento().xml.chave;
    const TRetorno_NFe_Sefaz outra = emissao().transmitir_nfce(nfce_da_venda(nNF));
    EXPECT_EQ(outra.retorno, Retorno::Contingencia);
    EXPECT_EQ(emissao().documento().xml.chave, chave);
    EXPECT_EQ(emissao().documento().xml.xml, xml);
    EXPECT_EQ(linha_nfce(nNF).toString(QStringLiteral("nfce_chave")), chave);
}

TEST_P(EmissaoNfceTest, NothingIsRecordedWhenTheDocumentCannotGoOut)
{
    configurar(0, 3000, false);
    const TRetorno_NFe_Sefaz semRede = emissao().transmitir_nfce(nfce_da_venda());
    EXPECT_EQ(semRede.retorno, Retorno::NaoEnviada);
    EXPECT_EQ(semRede.cStat, kSemResposta);
    EXPECT_EQ(semRede.xMotivo, QStringLiteral("Nota não enviada - Sem comunicação"));

    configurar(0);
    NfceDaVenda foraDoSchema = nfce_da_venda();
    foraDoSchema.documento.det.front().prod.NCM = QStringLiteral("12AB");
    const TRetorno_NFe_Sefaz invalida = emissao().transmitir_nfce(foraDoSchema);
    EXPECT_EQ(invalida.retorno, Retorno::XmlInvalido);
    EXPECT_FALSE(invalida.mensagem.isEmpty());

    EXPECT_EQ(pedidos(SefazService::Autorizacao), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from nfce")).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from nfce4")).toInt(), 0);
}

TEST_P(EmissaoNfceTest, EscPosDanfceGoesToTheConfiguredPrinterWithItsQrCode)
{
    ASSERT_EQ(emissao().transmitir_nfce(nfce_da_venda()).retorno, Retorno::Autorizada);
    emissao().imprimir_danfce();
    ASSERT_EQ(impressora().jobs().size(), 1);
    const platform::RawJob job = impressora().jobs().front();
    EXPECT_EQ(job.printer, kImpressora);
    EXPECT_EQ(job.name, QStringLiteral("KV - DANFCE - NFC-e"));
    const DadosDanfce dados = ler_dados_danfce(emissao().documento().xml.xml);
    ASSERT_FALSE(dados.textoQrCode.isEmpty());
    EXPECT_TRUE(job.bytes.contains(comando_qr_code(dados.textoQrCode.toUtf8())));

    // A reprint of the row reads the stored authorised document.
    emissao().reimprimir_danfce(emissao().documento().numero);
    ASSERT_EQ(impressora().jobs().size(), 2);
    EXPECT_EQ(impressora().jobs().back().bytes, job.bytes);
}

TEST_P(EmissaoNfceTest, ReportLayoutsWriteThePdfAndPrintItUnlessPreviewed)
{
    kv::test::ensure_application();
    ASSERT_EQ(emissao().transmitir_nfce(nfce_da_venda()).retorno, Retorno::Autorizada);
    db().exec(QStringLiteral("update path set NFCE_Modelo_de_DANFCE=?,nfce_preview=?"), {1, true});
    const DanfceImpressa previa = emissao().imprimir_danfce();
    EXPECT_TRUE(previa.previsualizar);
    EXPECT_EQ(previa.pdf, dir().filePath(QStringLiteral("temp/%1-nfce.pdf").arg(emissao().documento().xml.chave)));
    EXPECT_TRUE(impressora().jobs().isEmpty());

    db().exec(QStringLiteral("update path set NFCE_Modelo_de_DANFCE=?,nfce_preview=?"), {0, false});
    EXPECT_FALSE(emissao().imprimir_danfce().previsualizar);
    ASSERT_EQ(impressora().jobs().size(), 1);
    EXPECT_TRUE(impressora().jobs().front().bytes.startsWith("%PDF"));
    EXPECT_EQ(impressora().jobs().front().printer, kImpressora);
}

TEST_P(EmissaoNfceTest, IssuingASaleBuildsItsDocumentFirstAndSaysSoWhenItCannot)
{
    EXPECT_EQ(emissao().emitir_nfce(1).retorno, Retorno::XmlNaoGerado);  // no builder on this terminal

    std::optional<qint64> vendaPedida;
    const NfceDaVenda nfce = nfce_da_venda();
    EmissaoNfce comMontagem(terminal(), [&](qint64 venda, const ConfiguracaoFiscal& config) {
        vendaPedida = venda;
        EXPECT_EQ(config.sefaz.ambiente, TipoAmbiente::Homologacao);
        return nfce;
    });
    EXPECT_EQ(comMontagem.emitir_nfce(nfce.venda).retorno, Retorno::Autorizada);
    EXPECT_EQ(vendaPedida, nfce.venda);
    EXPECT_TRUE(linha_nfce(nfce.documento.ide.nNF).toBool(QStringLiteral("NFCe_Transmitida")));

    db().exec(QStringLiteral("update path set Senha_Certificado_PFX=?"), {QStringLiteral("errada-99")});
    const TRetorno_NFe_Sefaz semCertificado = comMontagem.emitir_nfce(nfce.venda);
    EXPECT_EQ(semCertificado.retorno, Retorno::XmlNaoGerado);
    EXPECT_FALSE(semCertificado.mensagem.join(u' ').contains(QStringLiteral("errada-99")));
}

KV_BOTH_ENGINES(EmissaoNfceTest);

TEST(DescontoPercentual, NeverDividesByZero)
{
    struct Caso {
        double vDesc, vUnCom, esperado;
    };
    for (const Caso& c : {Caso{1.0, 10.0, 10.0}, Caso{0.5, 0.0, 0.0}, Caso{0.0, 0.0, 0.0}, Caso{2.0, -1.0, 0.0}})
        EXPECT_DOUBLE_EQ(desconto_percentual(c.vDesc, c.vUnCom), c.esperado) << c.vDesc << "/" << c.vUnCom;
}

}  // namespace
}  // namespace kv::fiscal::test
