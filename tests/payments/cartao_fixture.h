/*
 * A fixture for card payment tests. CartaoTest creates the shop tables for payment forms,
 * acquirers, card records and system data, seeds them, and then builds Terminal, which wires
 * receipts, the simulator, the card module and the payment flow together. TelasRoteirizadas
 * answers the module's menus and fields from queues filled by each test. TelaUmaTentativa runs one
 * prepare-then-pay attempt per executar, with those scripted windows attached only for that
 * attempt. Terminal is built at the end of SetUp and destroyed at the start of TearDown, before
 * the base fixture releases the databases and the folder it uses.
 */
#pragma once
// A counter with the card interface played by the simulator: the payment
// screen stands in as one attempt per opening, and the windows answer the
// interface's menus and fields from a script.

#include "payments/comprovantes_tef.h"
#include "payments/fluxo_paygo.h"
#include "payments/modulo_tef.h"
#include "payments/operacao_paygo.h"
#include "payments/telas_tef.h"
#include "platform/local_data_folder_files.h"
#include "platform/recording_text_printer.h"
#include "sim/tef/simulador_tef.h"
#include "support/terminal_test.h"

#include <QDir>
#include <QQueue>

namespace kv::test {

// Answers come from queues filled by the test. Once a queue is empty, a menu answers -1 and a
// field answers nullopt, both taken as cancelling.
class TelasRoteirizadas final : public payments::TelasTef {
public:
    QQueue<int> menus;
    QQueue<std::optional<QString>> campos;
    QStringList mensagens;
    QStringList qrcodes;

    void mensagem(const QString& texto) override { mensagens << texto; }
    void alerta_temporizado(const QString& texto, int) override { mensagens << texto; }
    int menu(const QString&, const QStringList&) override { return menus.isEmpty() ? -1 : menus.dequeue(); }
    std::optional<QString> campo(const payments::PerguntaCampo&) override
    {
        return campos.isEmpty() ? std::nullopt : campos.dequeue();
    }
    void qrcode(const QString& texto) override { qrcodes << texto; }
    // Events are never pumped, so each scripted answer returns at once.
    void processar_eventos() override {}
};

// One payment attempt per opening, as the screen makes when the interface
// answers at once.
class TelaUmaTentativa final : public payments::TelaPagamentoTef {
public:
    TelaUmaTentativa(payments::ModuloTef& modulo, data::Connection& shared, TelasRoteirizadas& telas)
        : modulo_(modulo), operacao_(modulo, shared), telas_(telas) {}
    void executar(payments::TTEF_PAYGO_Req& req) override
    {
        // The windows are attached only for this attempt and detached afterwards, so the module is
        // left holding no pointer to them.
        modulo_.set_telas(&telas_);
        // preparar runs before pagar, on the same request.
        operacao_.preparar(req);
        operacao_.pagar(req);
        modulo_.set_telas(nullptr);
    }

private:
    payments::ModuloTef& modulo_;
    payments::OperacaoPaygo operacao_;
    TelasRoteirizadas& telas_;
};

class CartaoTest : public TerminalTest {
protected:
    CartaoTest() : TerminalTest(QDateTime(QDate(2026, 5, 4), QTime(10, 15, 0))) {}

    void SetUp() override
    {
        TerminalTest::SetUp();
        // The tables must exist before the inserts below and before Terminal is built.
        create_shop_tables({"formas", "adquirentes", "tef", "sistema"});
        // The folder that LocalDataFolderFiles writes into.
        QDir(dir().path()).mkpath(QStringLiteral("dados"));
        db().exec("insert into sistema (CUPOM_Numero_sequencial) values (41)");
        // CARTAO is event 2 with its PAYGO modality, card type and financing set to 1; PIX is
        // event 9; DINHEIRO is event 0 with no card settings.
        db().exec("insert into formas (descricao,evento,TEF_PAYGO_Modalidade,TEF_PAYGO_Tipocartao,"
                  "TEF_PAYGO_ModFinanciamento) values ('CARTAO',2,1,1,1),('PIX',9,0,0,0),('DINHEIRO',0,0,0,0)");
        db().exec("insert into adquirentes (descricao,rede_2,cnpj) values ('CIELO','CIELO S.A.','01027058000191'),"
                  "('REDECARD','REDE','01425787000104')");
        // The terminal's local settings name the 80 mm printer CUPOM.
        local().exec("insert into path (KV_Nome_Impressora_80mm) values ('CUPOM')");
        t.emplace(*this);
    }

    void TearDown() override
    {
        // Reset before the base teardown, because Terminal's members hold references into the
        // fixture's databases and folder.
        t.reset();
        TerminalTest::TearDown();
    }

    void linha(const QString& forma, int evento, double valor)
    {
        // Adds a paid line with the given form, event and value to the local venda1 table.
        insertRow(local(), "venda1", {{"forma", forma}, {"evento", evento}, {"valor", valor}, {"pgto", true}});
    }

    // The simulator keeps its state in a tef folder inside the test directory.
    QString estado_simulador() { return dir().filePath(QStringLiteral("tef")); }

    // The terminal's card objects, built once its tables are there.
    struct Terminal {
        // Members are built in declaration order: printer, files, receipts, simulator, module,
        // windows, screen, flow. Each constructor therefore receives objects that already exist.
        explicit Terminal(CartaoTest& f)
            : arquivos(f.dir().filePath(QStringLiteral("dados"))),
              comprovantes({f.local(), impressora, arquivos, f.alerts}),
              sim(f.estado_simulador()),
              modulo(sim, {comprovantes, f.alerts, f.log, [&f] { return &f.operador(); }}, {}),
              tela(modulo, f.db(), telas),
              fluxo(tela, modulo, f.db(), f.clock)
        {
        }
        platform::RecordingTextPrinter impressora;
        platform::LocalDataFolderFiles arquivos;
        payments::ComprovantesTef comprovantes;
        sim::tef::SimuladorTef sim;
        payments::ModuloTef modulo;
        TelasRoteirizadas telas;
        TelaUmaTentativa tela;
        payments::FluxoPaygo fluxo;
    };
    // Held in an optional so that building it can wait until SetUp has created the tables.
    std::optional<Terminal> t;
};

} // namespace kv::test
