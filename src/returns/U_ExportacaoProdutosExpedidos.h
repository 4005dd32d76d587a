#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "db/DataSource.h"
#include "db/Query.h"
#include "frame/NumEdit.h"
#include "frame/forms/C_Form.h"
#include "ui/Buttons.h"
#include "ui/Containers.h"
#include "ui/DBGrid.h"
#include "ui/Edits.h"

namespace returns {

// "Exportação de Produtos Expedidos": the shipped boxes of an origin order
// and of a destination order side by side, and the moves of boxes from one
// to the other, each re-attached to a suitable item of its new order. Either
// order may live here ("LOCAL") or at the master database ("REMOTO").
// Driven by the goods-return wizard; the two public operations serve an
// invoice cancellation that moves boxes back.
class TF_ExportacaoProdutosExpedidos : public forms::TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_ExportacaoProdutosExpedidos(QWidget* owner = nullptr);
    ~TF_ExportacaoProdutosExpedidos() override;

    plat::GroupBox* GB_Origem;
    frame::TNumEdit* nedtPedOrigem;
    plat::SpeedButton* B_PedidoOrigem;
    plat::Label* Lb_ClienteOrigem;
    plat::Edit* Edt_ItemOrigem;
    plat::SpeedButton* B_ItemOrigem;
    plat::Label* Lb_ItemOrigem;
    plat::GroupBox* GB_Destino;
    frame::TNumEdit* nedtPedDestino;
    plat::SpeedButton* B_PedidoDestino;
    plat::Label* Lb_ClienteDestino;
    plat::Edit* Edt_ItemDestino;
    plat::SpeedButton* B_ItemDestino;
    plat::Label* Lb_ItemDestino;
    plat::Panel* P_Botoes;
    plat::SpeedButton* btnOrigemDestino;       // ">"
    plat::SpeedButton* btnOrigemDestinoTodos;  // ">>"
    plat::SpeedButton* btnDestinoOrigem;       // "<"
    plat::SpeedButton* btnDestinoOrigemTodos;  // "<<"

    plat::Query Q_Origem;
    plat::DataSource DS_Origem{&Q_Origem};
    plat::DBGrid* GridOrigem;
    plat::Query Q_Destino;
    plat::DataSource DS_Destino{&Q_Destino};
    plat::DBGrid* GridDestino;

    bool executandoDevolucao = false;
    bool executandoCancelamentoNFe = false;
    bool vFinalizadaTransferencia = false;
    // A move failed and rolled back the open transaction, a caller's too.
    bool transacaoDesfeita = false;

    void nedtPedOrigemExit();
    void nedtPedDestinoExit();
    void Edt_ItemOrigemExit();
    void Edt_ItemDestinoExit();
    void B_PedidoOrigemClick();
    void B_PedidoDestinoClick();
    void B_ItemOrigemClick();
    void B_ItemDestinoClick();
    void btnOrigemDestinoClick();
    void btnOrigemDestinoTodosClick();
    void btnDestinoOrigemClick();
    void btnDestinoOrigemTodosClick();

    // Invoice cancellation: both orders set, the window shown unless undoing.
    void SetarPedidoOrigemDestino(double origem, double destino);
    // Moves every box of `destino` back to `origem`; false when boxes of
    // composite or similar products must go item by item and some remain.
    bool DesfazerTransferenciaPedidoOrigemDestino(double origem, double destino);

    const QString& linkPedidoOrigem() const { return link_PedidoOrigem; }
    const QString& linkPedidoDestino() const { return link_PedidoDestino; }

  protected:
    void FormShow() override;
    void FormClose(plat::CloseAction& action) override;

  private:
    // One side of the move, as the buttons see it.
    struct Movimento {
        plat::Query* de;
        plat::DBGrid* gradeDe;
        plat::Query* para;
        double pedidoOrigem;
        double pedidoDestino;
        double itemDestino;
        QString linkOrigem;
        QString linkDestino;
        bool todos;
    };

    void criaLados();
    plat::GroupBox* lado(const QString& sufixo, const QString& titulo, frame::TNumEdit*& pedido,
                         plat::SpeedButton*& bPedido, plat::Label*& cliente, plat::Edit*& item,
                         plat::SpeedButton*& bItem, plat::Label*& produto);
    void criaBotoes();
    void criaListas();
    void HabilitaBotoes();
    void abortaEm(QWidget* edit, const QString& mensagem);
    // The order's client, here or at the master; the side that answered.
    QString procuraPedido(double pedido, bool destino, QString& cliente) const;
    void abreLista(plat::Query& lista, bool remoto, double pedido, const QString& produto);
    // The order's item of a product code, here or else at the master
    // (`remoto`); found nowhere: refused at the edit.
    std::unique_ptr<plat::Query> leItem(plat::Edit* edit, double pedido, qint64 codigo,
                                        bool destino, bool& remoto);
    bool pedidoComposto(double pedido, bool remoto) const;
    bool pedidoSimilar(double pedido, bool remoto) const;
    void AtualizaSimilarComposicao(double pedido);
    Movimento movimento(bool paraDestino, bool todos) const;
    void Move(bool paraDestino, bool todos);

    // The move itself (its own file).
    void TransfereCaixas(const Movimento& m);
    void MoveCaixas(const Movimento& m, QStringList& recusados, std::vector<double>& movidas);
    void MoveUmaCaixa(const Movimento& m, double caixa, double item);
    void AtualizaItens(const Movimento& m);
    void GravaControleEtiquetas(const Movimento& m, const std::vector<double>& caixas);
    bool DesfazControleEtiqueta(double caixa, double pedidoA, double pedidoB);

    QString link_PedidoOrigem;
    QString link_PedidoDestino;
    double pedidoOrigemAntigo = 0;
    double pedidoDestinoAntigo = 0;
    double nSeqItemPedidoOrigem = 0;
    double nSeqItemPedidoDestino = 0;
    int nTodos = 0;
    bool vSimilarComposicao = true;
    bool vDesfazerTransferenciaPedido = false;
    bool listaOrigemRemota = false;
    bool listaDestinoRemota = false;
};

}  // namespace returns
