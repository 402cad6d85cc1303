#pragma once
// An edit box whose length limit holds only for what the user types or pastes: text the program
// writes is shown whole (QLineEdit's own maxLength would cut it).
#include <QLineEdit>

class TEditBox : public QLineEdit {
    Q_OBJECT
public:
    TEditBox(int maxLength, QWidget* parent = nullptr);
    int MaxLength() const { return FMaxLength; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int Room() const;
    int FMaxLength;
};
