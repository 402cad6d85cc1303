/*
 * Checks the colour fields of the main window: what typing and pasting do to the field, the chip
 * and the other fields, and what the copy and snap buttons take from them. Most tests first call
 * Grab, which fixes a colour on chip 1, since typing changes a grabbed chip but not a live one.
 * Type or Paste then edits a field, which keeps the user's text until the edit ends with Enter, a
 * change of focus, a chip selection or a button. After that it shows the colour in its normal form
 * again. Ticks are made by hand through Sample.
 */
#include "FakePlatform.h"
#include "Magnifier.h"
#include "Main.h"
#include "TestHelpers.h"
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>

class tst_MainFields : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void typedTextStaysWhileTheOtherFieldsFollow_data();
    void typedTextStaysWhileTheOtherFieldsFollow();
    void textsNotTakenAreMarkedAndLeaveTheColour_data();
    void textsNotTakenAreMarkedAndLeaveTheColour();
    void typingOnALiveChipGivesWayToTheSampleWhenTheEditEnds();
    void selectingAnotherChipEndsTheEdit();
    void everyWayOfPastingKeepsToTheFieldsRules_data();
    void everyWayOfPastingKeepsToTheFieldsRules();
    void typingStopsAtTheLimit_data();
    void typingStopsAtTheLimit();
    void copiesTakeTheNormalFormNeverTheTypedText_data();
    void copiesTakeTheNormalFormNeverTheTypedText();
    void webSnapMovesTheGrabbedColourToTheNearestWebSafeOne();
    void webSnapStopsAtAFieldThatIsNotAnInteger();

private:
    void Sample(TColor colour);
    void Grab(TColor colour);
    void Type(TEditBox* field, const QString& text);
    void Paste(TEditBox* field, const QString& route, const QString& text);
    // Fields are found by object name, so the tables can name them as plain text; an unknown name
    // gives null.
    TEditBox* Field(const QString& name) const { return w->findChild<TEditBox*>(name); }
    TFakePlatform fake;
    std::unique_ptr<TfrmMain> w;
    int step = 0;
};

void tst_MainFields::init()
{
    fake = TFakePlatform();
    fake.Paint(QSize(200, 200), [](int, int) { return RGB(0, 0, 0); });
    w = std::make_unique<TfrmMain>(&fake);
    w->timTintoral->stop();
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->timTintoral->stop();
    w->SelectChip(1);
    w->FocusFirstChip();
    // The clipboard outlives the window, so text left by an earlier test is removed.
    QGuiApplication::clipboard()->clear();
}

void tst_MainFields::cleanup()
{
    w.reset();
}

void tst_MainFields::Sample(TColor colour)
{
    fake.Paint(QSize(200, 200), [colour](int, int) { return colour; });
    // Moves x within 80 to 99 so that it differs from the sample before; a live chip takes a new
    // colour only after a move.
    fake.Pointer = QPoint(80 + (++step % 20), 90);
    w->timTintoralTimer(w->timTintoral);
}

void tst_MainFields::Grab(TColor colour)
{
    Sample(colour);
    int key = Qt::Key_G;
    // Calls the form's key handler directly, so the grab does not depend on which control has the
    // focus.
    w->FormKeyDown(w.get(), key, Qt::ControlModifier);
    // Relies on init having made chip 1 the current one.
    QVERIFY(w->IsChipGrabbed(1));
}

// Types into a field the way a user does: click into it, replace its text, one key at a time.
void tst_MainFields::Type(TEditBox* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    // keyClicks with an empty text would send no key and leave the old text, so the selection is
    // deleted instead.
    if (text.isEmpty()) QTest::keyClick(field, Qt::Key_Delete);
    else QTest::keyClicks(field, text);
}

// Puts text into the focused field in place of its selection, by one of the ways a user can.
void tst_MainFields::Paste(TEditBox* field, const QString& route, const QString& text)
{
    if (route == "drop") {
        QMimeData data;
        data.setText(text);
        // A drop lands at a position and not on the selection, so a caller that wants the text
        // alone must empty the field first.
        const QPoint at(field->width() - 2, field->height() / 2);
        // The drop goes to the widget the drag entered last.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // sendEvent returns when the event has been handled, so the local mime data outlives both
        // uses.
        QApplication::sendEvent(field, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &drop);
        // Drop and input method bring their own text and return before the clipboard is written.
        return;
    }
    if (route == "input method") {
        // A committed string reaches the field without key presses, so rules applied per key would
        // miss it.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(field, &commit);
        return;
    }
    QGuiApplication::clipboard()->setText(text);
    if (route == "ctrl+v") {
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    } else if (route == "shift+insert") {
        QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (route == "context menu") {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), field->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(field, &event);
        // The menu is open but does not block, so it can be found as the active popup and worked
        // from here.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction* paste = nullptr;
        // Found by the start of its label, since the menu may add the shortcut after it.
        for (QAction* a : menu->actions())
            if (a->text().startsWith("&Paste")) paste = a;
        QVERIFY(paste);
        paste->trigger();
        menu->close();
    }
}

void tst_MainFields::typedTextStaysWhileTheOtherFieldsFollow_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<TColor>("colour");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("normal");
    QTest::addColumn<bool>("byEnter");
    // Each prefix that parses is taken on the way (0x0 is black), but none is written back under the caret.
    QTest::newRow("decimal 0x00FF") << "txtDecRGB" << "0x00FF" << RGB(255, 0, 0) << "FF0000" << "255" << true;
    // Decimal numbers keep red in the lowest byte, so $FF is pure red, while the hex field writes
    // red first: FF0000.
    QTest::newRow("decimal $FF") << "txtDecRGB" << "$FF" << RGB(255, 0, 0) << "FF0000" << "255" << false;
    QTest::newRow("decimal leading spaces") << "txtDecRGB" << "  65280" << RGB(0, 255, 0) << "00FF00" << "65280" << true;
    QTest::newRow("hex lower case") << "txtRGB" << "00ff00" << RGB(0, 255, 0) << "00FF00" << "00FF00" << true;
    QTest::newRow("hex with #") << "txtRGB" << "#1E90FF" << RGB(0x1E, 0x90, 0xFF) << "1E90FF" << "1E90FF" << false;
    QTest::newRow("red") << "txtDecR" << "7" << RGB(7, 20, 30) << "07141E" << "7" << true;
    // $10 is 16, which gives 0A101E, and the field settles on the decimal 16.
    QTest::newRow("green in hex form") << "txtDecG" << "$10" << RGB(10, 16, 30) << "0A101E" << "16" << false;
    QTest::newRow("blue with a plus") << "txtDecB" << "+99" << RGB(10, 20, 99) << "0A1463" << "99" << true;
}

void tst_MainFields::typedTextStaysWhileTheOtherFieldsFollow()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(TColor, colour);
    QFETCH(QString, hex);
    QFETCH(QString, normal);
    QFETCH(bool, byEnter);
    Grab(RGB(10, 20, 30));
    TEditBox* f = Field(field);
    Type(f, typed);
    // The field must keep exactly what was typed, caret at the end, although the colour has
    // already changed with it.
    QCOMPARE(f->CurrentText(), typed);
    QCOMPARE(f->cursorPosition(), typed.size());
    QVERIFY(!f->Refused());
    QCOMPARE_COLOR(w->CurrentChip->Color(), colour);
    QTRY_COMPARE(w->windowTitle(), "Tintoral - " + hex);
    // The edited field is left out of these checks because it shows the typed text and not the
    // normal form.
    if (f != w->txtRGB) QCOMPARE(w->txtRGB->CurrentText(), hex);
    if (f != w->txtDecRGB) QCOMPARE(w->txtDecRGB->CurrentText(), QString::number(colour));
    if (f != w->txtDecB) QCOMPARE(w->txtDecB->CurrentText(), QString::number(GetBValue(colour)));
    // A sampled colour elsewhere does not reach the field while it is being edited.
    Sample(RGB(1, 2, 3));
    QCOMPARE(f->CurrentText(), typed);

    // The two ways of ending an edit must leave the same normal text and the same colour.
    if (byEnter) QTest::keyClick(f, Qt::Key_Return);
    else w->FocusFirstChip();
    QCOMPARE(f->CurrentText(), normal);
    QVERIFY(!f->Editing());
    QCOMPARE_COLOR(w->CurrentChip->Color(), colour);
}

void tst_MainFields::textsNotTakenAreMarkedAndLeaveTheColour_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("normal");
    // Typed key by key, every prefix of these is refused too; the pasted ones have prefixes that are not.
    QTest::newRow("hex not all digits") << "txtRGB" << "12345g" << false << "0A141E";
    QTest::newRow("hex #zz") << "txtRGB" << "#zz" << false << "0A141E";
    // A hex text counts only with six digits; five are refused and not filled up with a zero.
    QTest::newRow("hex five digits") << "txtRGB" << "1E90F" << false << "0A141E";
    QTest::newRow("hex with a sign") << "txtRGB" << "-12345" << false << "0A141E";
    QTest::newRow("hex # inside") << "txtRGB" << "1E#90F" << false << "0A141E";
    // Pasted because typing would pass through "1", a valid colour that would replace the grabbed
    // one. The normal text 1971210 is 30 * 65536 + 20 * 256 + 10.
    QTest::newRow("decimal exponent") << "txtDecRGB" << "1e3" << true << "1971210";
    QTest::newRow("decimal emptied") << "txtDecRGB" << "" << false << "1971210";
    // One more than white, 16777215.
    QTest::newRow("decimal above white") << "txtDecRGB" << "16777216" << true << "1971210";
    QTest::newRow("decimal negative") << "txtDecRGB" << "-1" << false << "1971210";
    // Its prefix 25 is a valid blue, so typing it would have changed the colour before the last
    // digit.
    QTest::newRow("blue 256") << "txtDecB" << "256" << true << "30";
    QTest::newRow("green negative") << "txtDecG" << "-1" << false << "20";
    QTest::newRow("red not a number") << "txtDecR" << "b" << false << "10";
    QTest::newRow("red emptied") << "txtDecR" << "" << false << "10";
}

void tst_MainFields::textsNotTakenAreMarkedAndLeaveTheColour()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(bool, pasted);
    QFETCH(QString, normal);
    Grab(RGB(10, 20, 30));
    TEditBox* f = Field(field);
    // Read before the edit, so that the mark can be seen to appear and to go away again.
    const QColor plainText = f->palette().color(QPalette::Text);
    if (pasted) {
        f->setFocus();
        f->selectAll();
        Paste(f, "ctrl+v", typed);
    } else {
        Type(f, typed);
    }
    QCOMPARE(f->CurrentText(), typed);
    QVERIFY(f->Refused());
    QVERIFY(f->palette().color(QPalette::Text) != plainText);
    QCOMPARE_COLOR(w->CurrentChip->Color(), RGB(10, 20, 30));
    QCOMPARE_COLOR(w->pntMagnify->CurColor(), RGB(10, 20, 30));
    QTRY_COMPARE(w->windowTitle(), QString("Tintoral - 0A141E"));
    // The mark belongs to the edited field alone; the others must still show their own normal
    // text.
    for (TEditBox* other : {w->txtRGB, w->txtDecRGB, w->txtDecR, w->txtDecG, w->txtDecB})
        if (other != f) QVERIFY2(!other->Refused() && other->CurrentText() == other->ShownText(), qPrintable(other->objectName()));

    w->FocusFirstChip();
    // Leaving a refused text brings back the normal form of the unchanged colour.
    QCOMPARE(f->CurrentText(), normal);
    QVERIFY(!f->Refused());
    QCOMPARE(f->palette().color(QPalette::Text), plainText);
}

void tst_MainFields::typingOnALiveChipGivesWayToTheSampleWhenTheEditEnds()
{
    Sample(RGB(10, 20, 30));
    Type(w->txtRGB, "00ff00");
    QCOMPARE(w->txtRGB->CurrentText(), QString("00ff00"));
    // The text is well formed and so not marked, yet the live chip keeps its sampled colour.
    QVERIFY(!w->txtRGB->Refused());
    QCOMPARE_COLOR(w->CurrentChip->Color(), RGB(10, 20, 30));
    Sample(RGB(40, 50, 60));
    QCOMPARE(w->txtRGB->CurrentText(), QString("00ff00"));
    // The neighbours go on following the pointer while only the edited field stands still.
    QCOMPARE(w->txtDecR->CurrentText(), QString("40"));
    QTest::keyClick(w->txtRGB, Qt::Key_Enter);
    // 28323C is 40, 50, 60, the latest sample: ending the edit throws the typed green away.
    QCOMPARE(w->txtRGB->CurrentText(), QString("28323C"));
    Sample(RGB(70, 80, 90));
    // With the edit over, the field follows samples again: 70, 80, 90 is 46505A.
    QCOMPARE(w->txtRGB->CurrentText(), QString("46505A"));
}

void tst_MainFields::selectingAnotherChipEndsTheEdit()
{
    Grab(RGB(10, 20, 30));
    Type(w->txtRGB, "#zz");
    QVERIFY(w->txtRGB->Refused());
    fake.Paint(QSize(200, 200), [](int, int) { return RGB(40, 50, 60); });
    // The new place and colour are set without a tick, so handling F2 itself has to bring the
    // sample into the field.
    fake.Pointer = QPoint(50, 50);
    QTest::keyClick(w->txtRGB, Qt::Key_F2);
    QCOMPARE(w->CurrentChip, w->txtColor[1]);
    QCOMPARE(w->txtRGB->CurrentText(), QString("28323C"));
    QVERIFY(!w->txtRGB->Editing());
    QVERIFY(!w->txtRGB->Refused());
    // The focus stays in the field, so the edit has to be ended by the selection and not by a loss
    // of focus.
    QCOMPARE(QApplication::focusWidget(), w->txtRGB);
}

void tst_MainFields::everyWayOfPastingKeepsToTheFieldsRules_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("incoming");
    QTest::addColumn<QString>("text");
    QTest::addColumn<TColor>("colour");
    const TColor kept = RGB(10, 20, 30);
    // Each route gets the same five texts, so a rule enforced on just one of them would show as
    // failures on the others.
    for (const char* route : {"ctrl+v", "shift+insert", "context menu", "drop", "input method"}) {
        const QByteArray r(route);
        QTest::newRow(r + ": hex copy form") << route << "txtRGB" << "#1E90FF" << "#1E90FF" << RGB(0x1E, 0x90, 0xFF);
        // Text after the line break is dropped, not joined on.
        QTest::newRow(r + ": first line only") << route << "txtRGB" << "1e90ff\r\nrm -rf /" << "1e90ff" << RGB(0x1E, 0x90, 0xFF);
        // Cut to eight digits, 11111111 is below white's 16777215 and therefore a valid colour.
        QTest::newRow(r + ": cut to the limit") << route << "txtDecRGB" << QString(32767, QChar('1')) << "11111111"
                                               << TColor(11111111);
        // The tab, the direction override U+202E and the control character 1 disappear, leaving
        // 123. The literal is split because \x01 followed directly by 3 would be read as one
        // character.
        QTest::newRow(r + ": controls dropped") << route << "txtDecG" << "\t1\u202E2\x01" "3" << "123" << RGB(10, 123, 30);
        // Three characters fit, so "<im" remains as plain text and is refused, keeping the grabbed
        // colour.
        QTest::newRow(r + ": markup is text") << route << "txtDecB" << "<img src=x>" << "<im" << kept;
    }
}

void tst_MainFields::everyWayOfPastingKeepsToTheFieldsRules()
{
    QFETCH(QString, route);
    QFETCH(QString, field);
    QFETCH(QString, incoming);
    QFETCH(QString, text);
    QFETCH(TColor, colour);
    Grab(RGB(10, 20, 30));
    TEditBox* f = Field(field);
    // An emptied field is refused and leaves the colour alone, so whatever changes afterwards
    // comes from the paste.
    Type(f, "");
    Paste(f, route, incoming);
    QCOMPARE(f->CurrentText(), text);
    QCOMPARE_COLOR(w->CurrentChip->Color(), colour);
    // A row that expects the grabbed colour expects a refusal; this works because no accepted row
    // yields 10, 20, 30.
    QCOMPARE(f->Refused(), colour == RGB(10, 20, 30));
}

void tst_MainFields::typingStopsAtTheLimit_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::newRow("hex") << "txtRGB" << "1234567890" << "123456";
    // The # does not use up one of the six digits, so seven characters fit.
    QTest::newRow("hex after #") << "txtRGB" << "#1234567890" << "#123456";
    // A # after the digits is not let in, even though the field can hold seven characters with one
    // in front.
    QTest::newRow("hex # when full") << "txtRGB" << "123456789#" << "123456";
    // The limit is on length, not value: 99999999 is above white but still fits as text.
    QTest::newRow("decimal") << "txtDecRGB" << "9999999999" << "99999999";
    QTest::newRow("red") << "txtDecR" << "9999" << "999";
    QTest::newRow("green") << "txtDecG" << "9999" << "999";
    QTest::newRow("blue") << "txtDecB" << "9999" << "999";
    QTest::newRow("hue, display only") << "txtHue" << "9999" << "999";
}

void tst_MainFields::typingStopsAtTheLimit()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    Grab(RGB(10, 20, 30));
    TEditBox* f = Field(field);
    Type(f, typed);
    QCOMPARE(f->CurrentText(), text);
    // A # typed at the start of a full field still fits: the copy form is six digits after it.
    if (field == "txtRGB" && !typed.startsWith('#')) {
        // Home moves the caret without selecting, so the # is added and replaces nothing.
        QTest::keyClick(f, Qt::Key_Home);
        QTest::keyClick(f, '#');
        QCOMPARE(f->CurrentText(), "#" + text);
    }
}

void tst_MainFields::copiesTakeTheNormalFormNeverTheTypedText_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("hash");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("copied");
    QTest::newRow("hex, toggle up") << "cmdCopy" << false << "" << "1E90FF";
    QTest::newRow("hex, toggle down") << "cmdCopy" << true << "" << "#1E90FF";
    QTest::newRow("hex, #zz in the field") << "cmdCopy" << true << "#zz" << "#1E90FF";
    QTest::newRow("hex, lower case in the field") << "cmdCopy" << false << "1e90ff" << "1E90FF";
    // The # toggle is down, yet the decimal copy gets no prefix. 16748574 is 255 * 65536 + 144 *
    // 256 + 30, with blue highest.
    QTest::newRow("decimal") << "cmdCopyDec" << true << "" << "16748574";
    QTest::newRow("decimal, 12a in the field") << "cmdCopyDec" << false << "12a" << "16748574";
}

void tst_MainFields::copiesTakeTheNormalFormNeverTheTypedText()
{
    QFETCH(QString, button);
    QFETCH(bool, hash);
    QFETCH(QString, pasted);
    QFETCH(QString, copied);
    Grab(RGB(0x1E, 0x90, 0xFF));
    TEditBox* f = button == "cmdCopy" ? w->txtRGB : w->txtDecRGB;
    f->setFocus();
    if (!pasted.isEmpty()) {
        f->selectAll();
        Paste(f, "ctrl+v", pasted);
        // Confirms that the odd text is in the field before the button is pressed; otherwise the
        // copy would prove nothing.
        QCOMPARE(f->CurrentText(), pasted);
    }
    if (hash) QTest::mouseClick(w->cmdHash, Qt::LeftButton);
    QCOMPARE(w->cmdHash->isChecked(), hash);
    QTest::mouseClick(w->findChild<QToolButton*>(button), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    // Copying ends the edit, so the field is back to its normal text.
    QCOMPARE(f->CurrentText(), f->ShownText());
    QCOMPARE(w->txtRGB->CurrentText(), QString("1E90FF"));
    QCOMPARE(QApplication::focusWidget(), w->txtColor[0]);
    // Copying must not release the # toggle.
    QCOMPARE(w->cmdHash->isChecked(), hash);
}

void tst_MainFields::webSnapMovesTheGrabbedColourToTheNearestWebSafeOne()
{
    // Chosen for rounding: the nearest multiples of 51 are 102 for 100, 51 for 26 (25.5 is halfway
    // from 0) and 255 for 230 (229.5 is halfway from 204).
    Grab(RGB(100, 26, 230));
    QVERIFY(w->cmdSnap->isVisibleTo(w.get()));
    w->txtDecG->setFocus();
    QTest::mouseClick(w->cmdSnap, Qt::LeftButton);
    QCOMPARE((QStringList{w->txtDecR->CurrentText(), w->txtDecG->CurrentText(), w->txtDecB->CurrentText()}), (QStringList{"102", "51", "255"}));
    QCOMPARE_COLOR(w->CurrentChip->Color(), RGB(102, 51, 255));
    QCOMPARE(w->txtRGB->CurrentText(), QString("6633FF"));
    // The colour is web-safe now, so the button has nothing left to do and hides.
    QVERIFY(!w->cmdSnap->isVisibleTo(w.get()));
    QCOMPARE(QApplication::focusWidget(), w->txtColor[0]);
}

// The message shows the field's text as typed: markup in it is neither rendered nor loaded.
void tst_MainFields::webSnapStopsAtAFieldThatIsNotAnInteger()
{
    Grab(RGB(100, 26, 230));
    Type(w->txtDecG, "<b>");
    QString shown, caption;
    // Starts at a value other than the expected one, so the check can pass only if a box was found
    // and read.
    Qt::TextFormat format = Qt::AutoText;
    // The message box blocks inside the click below, so the reader has to be queued first; it runs
    // in the box's own event loop and closes it.
    QTimer::singleShot(0, this, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            caption = box->windowTitle();
            format = box->textFormat();
            box->accept();
        }
    });
    QTest::mouseClick(w->cmdSnap, Qt::LeftButton);
    QCOMPARE(shown, QString("'<b>' is not a valid integer value"));
    QCOMPARE(caption, QString("Tintoral"));
    QCOMPARE(format, Qt::PlainText);
    // Red was already snapped from 100 to 102 when green stopped the run, and blue was not
    // reached. Chip and magnifier still keep the old colour, because the three parts are not
    // applied one at a time.
    QCOMPARE((QStringList{w->txtDecR->CurrentText(), w->txtDecG->CurrentText(), w->txtDecB->CurrentText()}), (QStringList{"102", "<b>", "230"}));
    QCOMPARE_COLOR(w->CurrentChip->Color(), RGB(100, 26, 230));
    QCOMPARE_COLOR(w->pntMagnify->CurColor(), RGB(100, 26, 230));
}

QTEST_MAIN(tst_MainFields)
#include "tst_MainFields.moc"
