// The title screens over the boleto demo (titles 90301 to 90313), with the
// boleto issue recorded instead of made and the desktop's open and print
// recorded instead of run.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

#include "receivables/TituloFixture.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "shell/Shell.h"
#include "support/Scripted.h"

namespace titulotest {

class BoletoFixture : public TituloTest {
  protected:
    struct Emissao {
        QString origem;
        QString operacao;
        int opcao = 0;
        QDateTime dataBase;
        QString justificativa;
        QString chaves;  // key list 10 when the issue was asked
        bool lote = false;
    };

    void SetUp() override;
    void TearDown() override;
    // Opens the detail of one title and runs the steps on it; the windows
    // the steps open are scripted on the driver given.
    void naTela(qint64 chave,
                const std::function<void(receivables::TF_Titulo_Receber_Novo_Detalhe&)>& passos,
                testsupport::ScriptedModalDriver* driver = nullptr);
    // An integer (or text) answered by a statement as the superuser.
    QString valor(const std::string& sqlText) { return QString::fromStdString(admin(sqlText)); }

    std::vector<Emissao> emissoes;
    std::vector<QStringList> shell;  // program and arguments, per call
    QString falhaInjetada;           // the next issue raises it when set

  private:
    plat::shell::Runner shellAnterior_;
    boleto::Emissor emissorAnterior_;
};

}  // namespace titulotest
