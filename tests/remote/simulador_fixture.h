#pragma once
// The lookup service simulated on free ports, with the demo's companies and
// addresses, and the terminal's settings pointing at it.

#include "platform/fake_clock.h"
#include "remote/configuracao_consultas.h"
#include "sim/lookup/cadastro_demonstracao.h"
#include "sim/lookup/simulador_consultas.h"

#include <gtest/gtest.h>

#include <memory>

namespace kv::remote::test {

// The demo's companies and addresses, with the key and constant a terminal
// is built with.
inline sim::ConfiguracaoSimuladorConsultas servico_de_teste()
{
    sim::ConfiguracaoSimuladorConsultas c;
    c.chave = ConfiguracaoConsultas::kChaveAcessoPadrao;
    c.constante = ConfiguracaoConsultas::kConstanteTokenPadrao;
    sim::cadastro_demonstracao(c);
    return c;
}

class SimuladorConsultasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        simulador = std::make_unique<sim::SimuladorConsultas>(servico_de_teste());
        simulador->iniciar();
        config.host = QStringLiteral("127.0.0.1");
        config.porta_empresa = simulador->porta_empresa();
        config.porta_cep = simulador->porta_enderecos();
    }

    // Nothing listens on port 1 of this machine.
    ConfiguracaoConsultas fora_do_ar() const
    {
        ConfiguracaoConsultas c = config;
        c.porta_empresa = c.porta_cep = 1;
        return c;
    }

    std::unique_ptr<sim::SimuladorConsultas> simulador;
    ConfiguracaoConsultas config;
    platform::FakeClock relogio{QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9, 42))};
};

} // namespace kv::remote::test
