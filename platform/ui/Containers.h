#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

#include "ui/Control.h"

namespace plat {

class Label : public ControlT<QLabel> {
  public:
    Label(const QString& name, const QString& caption, QWidget* parent,
          ControlKind kind = ControlKind::Label);
    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
};

// A plain container with an optional caption and a background colour.
class Panel : public ControlT<QFrame> {
  public:
    Panel(const QString& name, QWidget* parent);
    void setColor(const QColor& color);
};

class GroupBox : public ControlT<QGroupBox> {
  public:
    GroupBox(const QString& name, const QString& caption, QWidget* parent);
};

class TabSheet;

// Pages with tabs. A page whose tab is hidden stays in the list.
class PageControl : public ControlT<QTabWidget> {
  public:
    PageControl(const QString& name, QWidget* parent);
    TabSheet* addPage(const QString& name, const QString& caption);
    TabSheet* activePage() const;
    void setActivePage(TabSheet* page);
    std::vector<TabSheet*> pages() const { return pages_; }
    std::function<void(PageControl&)> onPageChange;

  private:
    std::vector<TabSheet*> pages_;
};

class TabSheet : public ControlT<QWidget> {
  public:
    TabSheet(const QString& name, const QString& caption, PageControl* owner);
    QString caption() const { return caption_; }
    void setTabVisible(bool visible);
    bool tabVisible() const;

  private:
    PageControl* owner_;
    QString caption_;
};

// A picture, optionally stretched to the control's size.
class Image : public ControlT<QLabel> {
  public:
    Image(const QString& name, QWidget* parent, ControlKind kind = ControlKind::Image);
    void setPicture(const QImage& image);
    QImage picture() const { return image_; }
    void setStretch(bool stretch) { setScaledContents(stretch); }

  private:
    QImage image_;
};

// A line or box drawn for looks.
class Bevel : public QFrame {
  public:
    Bevel(const QString& name, QWidget* parent, bool horizontal = true);
};

}  // namespace plat
