// Test support library (simulated drive, scripted dialogs) grows here.
