// The page's behaviour: the field keeps its letters in upper case and takes a pasted VIN as the
// windows' fields do, the button (or Enter, or Alt+S) runs the check in the core, and a table
// chosen by the user is read afresh at every check. All decoding happens in the core; this
// script only moves texts and bytes between it and the page.
"use strict";

(() => {
    const field = document.getElementById("eVin");
    const form = document.getElementById("sprawdzanie");
    const result = document.getElementById("mWynik");
    const problem = document.getElementById("komunikat");
    const tableInput = document.getElementById("plikTabeli");
    const tableName = document.getElementById("nazwaTabeli");
    const shippedTableButton = document.getElementById("tabelaWbudowana");

    // The table that the next check reads: null for the shipped one, else the user's file as
    // the browser gives it (a File, or a handle that yields the file as it stands on disk).
    let chosenTable = null;
    let latestCheck = 0; // the number of the check pressed last
    let core = null;
    let coreStarted = null; // settles when the core is ready or could not start

    function showProblem(message) {
        problem.textContent = message;
    }

    // Keeps what is selected, so that typing over the selection goes on as before.
    function upperCaseField() {
        if (core === null) {
            return;
        }
        const text = field.value;
        const upper = core.upperCaseFieldText(text);
        if (upper === text) {
            return;
        }
        const { selectionStart, selectionEnd, selectionDirection } = field;
        field.value = upper;
        if (upper.length === text.length) {
            field.setSelectionRange(selectionStart, selectionEnd, selectionDirection);
        }
    }

    function showTableName() {
        tableName.textContent =
            chosenTable === null ? "Tabela: wbudowana" : `Tabela: ${chosenTable.name}`;
        shippedTableButton.hidden = chosenTable === null;
    }

    // What browsers throw when they will not read a file they handed over before.
    const fileRefusals = ["NotReadableError", "NotFoundError", "NotAllowedError", "SecurityError"];

    function describeUnreadableTable(name, failure) {
        if (failure.name === "NotAllowedError") {
            return `Przeglądarka nie pozwala już odczytać pliku „${name}”. Wybierz go ponownie.`;
        }
        return `Przeglądarka nie może ponownie odczytać pliku „${name}”: ` +
            "zmienił się od chwili wybrania albo nie jest już dostępny. Wybierz go ponownie.";
    }

    // The user's table as it is now, written where the core reads it; null when it cannot be
    // read, the reason then shown. The core itself judges the bytes; only a file above the
    // core's size limit is not read at all, so that it costs no memory.
    async function placeChosenTable(table) {
        let file;
        let bytes;
        try {
            file = table.handle ? await table.handle.getFile() : table.file;
            if (file.size > core.maxTableFileSize()) {
                showProblem(core.tableFileTooLargeMessage(file.name, file.size));
                return null;
            }
            bytes = new Uint8Array(await file.arrayBuffer());
        } catch (failure) {
            if (!fileRefusals.includes(failure.name)) {
                throw failure;
            }
            showProblem(describeUnreadableTable(table.name, failure));
            return null;
        }
        const path = `/wybrana/${file.name}`;
        core.FS.mkdirTree("/wybrana");
        core.FS.writeFile(path, bytes);
        return path;
    }

    // A check that could not run shows what it gave before it stopped, nothing of an earlier
    // check, which may have read another table.
    function showCheck(check) {
        showProblem(check.completed ? "" : check.problem);
        // The text of an output element is its value; both name the result lines.
        result.value = check.resultText;
    }

    // The chosen table could not be read for this check: its message stands alone.
    function showNoResult() {
        result.value = "";
    }

    // The browser ran out of memory for the file, or the module itself failed.
    function showFailure(failure) {
        showNoResult();
        showProblem(`Sprawdzenie nie powiodło się (${failure}). Odśwież stronę, aby zacząć od nowa.`);
    }

    function checkWithTable(path) {
        try {
            showCheck(core.checkVin(field.value, path));
        } catch (failure) {
            showFailure(failure);
        }
        markCheckShown();
    }

    // With the shipped table the check is done before the press that asked for it has been
    // handled; the user's table must first be read, which the browser does in its own time.
    function runCheck() {
        const checkNumber = ++latestCheck;
        if (core !== null && chosenTable === null) {
            checkWithTable(core.shippedTablePath());
        } else {
            runCheckOnceReady(checkNumber);
        }
    }

    // A check that a later one overtook while it waited shows nothing.
    async function runCheckOnceReady(checkNumber) {
        await coreStarted;
        if (core === null || checkNumber !== latestCheck) {
            return;
        }
        if (chosenTable === null) {
            checkWithTable(core.shippedTablePath());
            return;
        }
        let path = null;
        try {
            path = await placeChosenTable(chosenTable);
            if (checkNumber !== latestCheck) {
                return;
            }
            if (path === null) {
                showNoResult();
                markCheckShown();
            } else {
                checkWithTable(path);
            }
        } catch (failure) {
            showFailure(failure);
            markCheckShown();
        } finally {
            if (path !== null) {
                core.FS.unlink(path); // no copy of the user's table outlives its check
            }
        }
    }

    // How many checks have shown their outcome, for whatever drives the page from outside
    // (the same outcome twice changes nothing else to be seen).
    function markCheckShown() {
        document.body.dataset.sprawdzenia = String(Number(document.body.dataset.sprawdzenia) + 1);
    }

    function chooseTable(table) {
        chosenTable = table;
        showProblem("");
        showTableName();
    }

    // Where the browser hands out file handles, each check reads the file as it is on disk then;
    // a plain file input gives a file that some browsers refuse to read once it has changed.
    tableInput.addEventListener("click", async (event) => {
        if (typeof window.showOpenFilePicker !== "function") {
            return;
        }
        event.preventDefault();
        let handles;
        try {
            handles = await window.showOpenFilePicker({ multiple: false });
        } catch (failure) {
            if (failure.name !== "AbortError") {
                showProblem(`Przeglądarka nie pozwoliła wybrać pliku (${failure.name}).`);
            }
            return;
        }
        chooseTable({ name: handles[0].name, handle: handles[0] });
    });

    // The input is emptied after every choice: it fires no change when the file it holds is
    // chosen again, as a user does after editing it.
    tableInput.addEventListener("change", () => {
        const file = tableInput.files[0];
        tableInput.value = "";
        if (file) {
            chooseTable({ name: file.name, file });
        }
    });

    shippedTableButton.addEventListener("click", () => {
        chooseTable(null);
        field.focus();
    });

    form.addEventListener("submit", (event) => {
        event.preventDefault();
        runCheck();
    });

    // Alt+S runs the check wherever the focus is, and leaves the focus there, in every browser
    // (some give access keys other modifiers).
    document.addEventListener("keydown", (event) => {
        if (event.altKey && !event.ctrlKey && !event.metaKey && event.code === "KeyS") {
            event.preventDefault();
            runCheck();
        }
    });

    field.addEventListener("input", (event) => {
        if (!event.isComposing) {
            upperCaseField();
        }
    });
    field.addEventListener("compositionend", upperCaseField);

    // A pasted text gives the field what the windows' fields take of it: its first line with
    // more than blanks, without the blanks at its ends, in place of the selection. A text of
    // blanks alone changes nothing. Until the core has started the browser pastes as it does.
    field.addEventListener("paste", (event) => {
        if (core === null || event.clipboardData === null) {
            return;
        }
        event.preventDefault();
        const vin = core.vinFromPastedText(event.clipboardData.getData("text/plain"));
        if (vin !== "") {
            field.setRangeText(vin, field.selectionStart, field.selectionEnd, "end");
            upperCaseField();
        }
    });

    for (const link of document.querySelectorAll("#odnosniki a")) {
        // Once the pointer has left a link it stays black, as the window's labels do.
        link.addEventListener("mouseleave", () => link.classList.add("opuszczony"));
    }

    field.focus();
    field.select();

    coreStarted = createKestromCore().then(
        (module) => {
            core = module;
            upperCaseField();
            document.body.dataset.stan = "gotowa";
            performance.mark("kestrom-gotowa");
        },
        () => {
            showProblem("Ta przeglądarka nie uruchomiła dekodera (WebAssembly). " +
                "Otwórz stronę w aktualnej wersji przeglądarki Chrome, Edge, Firefox lub Safari.");
        });
})();
