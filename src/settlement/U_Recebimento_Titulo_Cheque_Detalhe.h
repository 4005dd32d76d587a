#pragma once

#include <memory>

#include "frame/forms/C_DetailGrid2.h"
#include "serial/ComLed.h"
#include "ui/DataControls.h"

namespace settlement {

class TLeitorCheque;

// "Detalhe Recebimento Cheque": one post-dated cheque of a cheque receipt,
// typed or read from the CMC7 reader, over the workbench's cheque dataset.
// Its saves go into the cheque receipt's work, which the receipt's OK commits.
class TF_Recebimento_Titulo_Cheque_Detalhe : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Recebimento_Titulo_Cheque_Detalhe(QWidget* owner = nullptr);
    ~TF_Recebimento_Titulo_Cheque_Detalhe() override;

    int utiliza_leitor_cheque = 0;
    bool mostra_valor = false;
    QString Tipo_Leitor;

    plat::DBEdit* DBEdit1;  // bank
    plat::SpeedButton* b_banco;
    plat::DBEdit* DBEdit7;   // agency
    plat::DBEdit* DBEdit2;   // account
    plat::DBEdit* DBEdit3;   // cheque number
    plat::DBEdit* DBEdit9;   // value
    plat::DBEdit* DBEdit5;   // bearer
    plat::DBEdit* DBEdit12;  // species
    plat::SpeedButton* B_Especie;
    plat::DBEdit* DBEdit4;  // CMC7 code
    plat::SpeedButton* B_CodigoBarra;
    plat::DBDateEdit* DBEdit10;  // original due date
    plat::DBDateEdit* DBEdit11;  // due date
    plat::DBText* DBText1;       // client code
    plat::Label* Label11;        // client name
    plat::Label* LabelEmpenho;
    plat::DBText* DBText2;  // cost object code
    plat::DBText* DBText3;  // cost object description
    plat::SpeedButton* B_Porta;
    plat::ComLed* ComLed1;
    std::unique_ptr<TLeitorCheque> leitor;

    // A CMC7 line, from the reader or typed, into the cheque being edited.
    void ComDataPacket1Packet(const QString& packet);
    void DBEdit4Exit();
    void DBEdit1Exit();
    void DBEdit12Exit();
    void DBEdit10Exit();
    void DBEdit11Exit();
    void b_bancoClick();
    void B_EspecieClick();
    void B_CodigoBarraClick();
    void B_NovoClick() override;
    void B_GravaClick() override;

  protected:
    void FormShow() override;
    void FormClose(plat::CloseAction& action) override;

  private:
    plat::Field& campo(const char* nome) const;
    bool inserindo() const;
    void leCodigo(const QString& texto);
    void aplicaLeitor();
    // False (after saying so) for a due date before today.
    bool dataVencimento(plat::DBDateEdit* edit, const char* nome);
};

extern TF_Recebimento_Titulo_Cheque_Detalhe* F_Recebimento_Titulo_Cheque_Detalhe;

}  // namespace settlement
