#pragma once

#include <QString>
#include <QStringList>

#include "core/Value.h"

namespace plat {
class DataSet;
}

// The boleto homologation check. While the bank approves a pair (collection
// species, current account), every boleto issued for it rewrites the pair's
// fingerprint of the settings that shape a boleto; once the pair is
// homologated, every boleto issued is compared with that fingerprint and each
// changed setting is written down as a divergence of the current session.
namespace boleto {

class TF_eDocImpressaoBoleto;

struct THomologacaoBoleto {
    double Id_homologacao_boleto = 0;
    plat::Value Homologado;
    QString Chave_boleto;
    QString Data_chave_boleto;
    QString Usuario_chave_boleto;
    QString Versao_chave_boleto;
    QString Descricao_conta;
    double Sequencial_titulo_receber = 0;
    double Id_especie_cobranca = 0;
    double sequencial_conta_corrente = 0;
};

// The pair of the check under way; emptied when the check ends.
extern THomologacaoBoleto HomologacaoBoletoAtual;

// The labels of the 58 positions of the fingerprint, in order.
const QStringList& RotulosChaveHomologacao();

void VerificarHomologacaoBoleto(TF_eDocImpressaoBoleto& servico);
// True when a check since the divergences were last cleared found one.
bool ContarDivergenciasHomologacao();
// The plain fingerprint: 58 values joined by "|".
QString MontarChaveHomologacao(const plat::DataSet& boleto, const plat::DataSet& financeiro,
                               const plat::DataSet& parametros, const QString& dadosAgencia,
                               const QString& postoAgencia, const QString& observacao);
void LerHomologacaoBoleto(THomologacaoBoleto& registro, double contaCorrente,
                          double especieCobranca);
void GravarChaveHomologacao(const QString& chaveEmbaralhada);
void CompararHomologacao(const QString& chave);
void CompararCamposHomologacao(const QStringList& antigos, const QStringList& novos);
void GravarDivergenciaHomologacao(const QString& campo, const QString& valorAntigo,
                                  const QString& valorNovo);
// Every divergence of the session (a batch starts with none), or one title's.
void LimparDivergenciasHomologacao();
void LimparDivergenciasHomologacaoTitulo(double titulo);
void LimparHomologacaoAtual();

}  // namespace boleto
