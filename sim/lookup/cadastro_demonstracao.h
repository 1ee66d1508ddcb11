#pragma once
// A few companies and addresses of Porto Alegre and around, for the demo
// and the tests: a company with a registration of its state and one without
// a numeric code nor a registration, and addresses in and out of a city.

#include "sim/lookup/simulador_consultas.h"

namespace kv::sim {

void cadastro_demonstracao(ConfiguracaoSimuladorConsultas& config);

} // namespace kv::sim
